#pragma once
#include <cstddef>
#include <memory>

namespace Engine {

class AudioSource;
class SdlAudioDevice;

/// Mixes the playing sources (frame step 7). With a device, its thread mixes and each
/// frame's Mix hands over the sources' commands; silent (headless, or when no device
/// opens) Mix moves every playing source on by the real delta × pitch so that sounds
/// still end when they would have been heard to end.
///
/// Sources enter the list on enable and leave it on disable, whether or not a system
/// exists yet.
class AudioSystem {
public:
    enum class Output { Silent, Device };

    /// With Output::Device, tries to open the audio device; runs silent when it cannot.
    explicit AudioSystem(Output output = Output::Silent);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Applies the sources' commands and reports their state back; silent, first moves
    /// every sound on by `realDelta` seconds (the time since the previous Mix).
    void Mix(float realDelta);
    bool deviceOpen() const { return m_device != nullptr; }

    static void Add(AudioSource& source);
    static void Remove(AudioSource& source);
    static size_t sourceCount();

private:
    static void MixDevice(void* self, float* stereo, int frames);

    std::unique_ptr<SdlAudioDevice> m_device;
    int m_rate = 0;
};

}  // namespace Engine
