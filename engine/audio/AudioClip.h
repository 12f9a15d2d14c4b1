#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// A sound read from a WAV file: samples as floats in [-1, 1], interleaved by channel,
/// at the file's own rate (the mixer resamples to the device as it plays).
class AudioClip {
public:
    std::string name;
    int frequency = 0;  ///< frames per second
    int channels = 1;   ///< 1 (mono) or 2 (stereo)
    std::vector<float> samples;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    /// Seconds at pitch 1.
    float length() const { return frequency > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency) : 0.0f; }
};

/// Reads a RIFF/WAVE image of 16-bit PCM, mono or stereo, any rate; nullptr and `error`
/// (what is wrong with the file) otherwise.
std::shared_ptr<const AudioClip> ParseWav(const uint8_t* bytes, size_t size, const std::string& name,
                                          std::string& error);
/// Reads a WAV file of the assets folder ("sounds/beep" finds sounds/beep.wav).
std::shared_ptr<const AudioClip> LoadAudioClipFile(const std::string& path, std::string& error);

/// Lets Resources load AudioClip assets (idempotent).
void RegisterAudioAssets();

}  // namespace Engine
