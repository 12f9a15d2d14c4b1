#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace Engine {

class TypeInfo;

/// Plays one clip at a time. Play, PlayDelayed and Stop take effect at the frame's audio
/// step; isPlaying answers at once (true from Play until the clip ends or Stop) and time
/// follows the sound at each audio step. Disabling the source stops it.
class AudioSource final : public Component {
public:
    static void Describe(TypeInfo& t);

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    /// Another clip stops what is playing (the next Play starts the new one).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float pitch() const { return m_pitch; }
    /// Playback speed and pitch together; 2 plays an octave up in half the time. Below 0 reads as 0.
    void SetPitch(float pitch) { m_pitch = pitch < 0.0f ? 0.0f : pitch; }
    float volume() const { return m_volume; }
    void SetVolume(float volume) { m_volume = volume; }
    void SetLoop(bool loop) { m_loop = loop; }

    /// Starts the clip from its beginning (restarting it when playing).
    void Play();
    /// Starts the clip after `seconds` of real time; isPlaying is true while it waits.
    void PlayDelayed(float seconds);
    void Stop();
    bool isPlaying() const { return m_isPlaying; }
    /// Seconds into the clip (at pitch 1) as of the last audio step.
    float time() const { return m_time; }

    void OnEnable() override;
    void OnDisable() override;
    ~AudioSource() override;

private:
    friend class AudioSystem;
    enum class Command { None, Play, Stop };

    // Designer-set.
    std::shared_ptr<const AudioClip> m_clip;
    float m_pitch = 1.0f;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = false;

    // Main thread: what the next audio step applies, and what it last reported.
    Command m_command = Command::None;
    float m_commandDelay = 0.0f;
    bool m_isPlaying = false;
    float m_time = 0.0f;
    bool m_registered = false;

    AudioVoice m_voice;  // only under the AudioSystem's lock
};

}  // namespace Engine
