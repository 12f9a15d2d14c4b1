#pragma once
// The mixer's view of one audio source: which clip, where in it, how loud and how fast.
// Owned by its AudioSource and touched only under the AudioSystem's lock, from the main
// thread (commands, the silent device) or the device's thread (mixing).
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Engine {

struct AudioVoice {
    enum class State { Stopped, Waiting, Playing };

    std::shared_ptr<const AudioClip> clip;
    State state = State::Stopped;
    double position = 0.0;  ///< in clip frames
    double delay = 0.0;     ///< seconds left before a Waiting voice starts
    float pitch = 1.0f;
    float volume = 1.0f;
    bool loop = false;

    /// Starts the clip from its beginning after `delaySeconds`.
    void Start(std::shared_ptr<const AudioClip> c, double delaySeconds);
    void Stop();
    /// Moves on by `seconds` of real time without making sound (the silent device).
    void Advance(double seconds);
    /// Adds `frames` stereo frames at `rate` frames per second to `out`, moving on as it goes.
    void MixInto(float* out, int frames, int rate);
    double seconds() const { return clip && clip->frequency > 0 ? position / clip->frequency : 0.0; }

private:
    /// Moves the position on by `frames` clip frames; false when a one-shot clip ended.
    bool Move(double frames);
};

}  // namespace Engine
