#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCapture.h"
#include "engine/audio/MixLimiter.h"

namespace Engine {

class AudioSource;
class SdlAudioDevice;

/// Mixes the playing sources (frame step 7). With a device, its thread mixes and each
/// frame's Mix hands over the sources' commands; silent (headless, or when no device
/// opens) Mix moves every playing source on by the real delta × pitch so that sounds
/// still end when they would have been heard to end.
///
/// The sum of the voices goes through a limiter, so that sounds that pile up never clip.
/// A capture (StartCapture) records what is mixed to a WAV file: the device's output
/// as it is pulled, or, silent, the sources mixed on the main thread at SILENT_RATE for
/// each frame's real delta, so a headless run records the sound it would have made.
///
/// Sources enter the list on enable and leave it on disable, whether or not a system
/// exists yet.
class AudioSystem {
public:
    enum class Output { Silent, Device };
    /// Frames per second of a silent capture.
    static constexpr int SILENT_RATE = 48000;

    /// With Output::Device, tries to open the audio device; runs silent when it cannot.
    explicit AudioSystem(Output output = Output::Silent);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Applies the sources' commands and reports their state back; silent, first moves
    /// every sound on by `realDelta` seconds (the time since the previous Mix).
    void Mix(float realDelta);
    bool deviceOpen() const { return m_device != nullptr; }

    /// Records the mixed output to `path` from the next Mix on; false and `error` when the
    /// file cannot be written.
    bool StartCapture(const std::string& path, std::string& error);
    /// Completes the capture's file (the destructor does it too).
    void StopCapture();

    static void Add(AudioSource& source);
    static void Remove(AudioSource& source);
    static size_t sourceCount();

private:
    static void MixDevice(void* self, float* stereo, int frames);
    void MixSilentCapture(double realDelta);
    void FlushDeviceCapture();
    void MarkCue(const AudioSource& source);

    std::unique_ptr<SdlAudioDevice> m_device;
    int m_rate = 0;
    MixLimiter m_limiter;  // the device's thread, or the main thread when silent
    AudioCapture m_capture;
    bool m_capturing = false;            // read by the device's thread under the sources' lock
    double m_captureFraction = 0.0;      // silent: the part of a frame not yet mixed
    std::vector<float> m_mixScratch;     // silent: one Mix worth of stereo frames
    std::vector<float> m_devicePending;  // device: pulled frames the main thread has not written
    std::vector<float> m_deviceWriting;
};

}  // namespace Engine
