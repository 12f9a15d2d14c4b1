#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AudioVoice::Start(std::shared_ptr<const AudioClip> c, double delaySeconds) {
    clip = std::move(c);
    position = 0.0;
    delay = std::max(0.0, delaySeconds);
    state = !clip || clip->frames() == 0 ? State::Stopped : delay > 0.0 ? State::Waiting : State::Playing;
}

void AudioVoice::Stop() {
    state = State::Stopped;
    position = 0.0;
    delay = 0.0;
}

bool AudioVoice::Move(double frames) {
    position += frames;
    const double length = static_cast<double>(clip->frames());
    if (position < length) return true;
    if (loop) {
        position = std::fmod(position, length);
        return true;
    }
    Stop();
    return false;
}

void AudioVoice::Advance(double seconds) {
    if (state == State::Waiting) {
        if (seconds < delay) {
            delay -= seconds;
            return;
        }
        seconds -= delay;
        delay = 0.0;
        state = State::Playing;
    }
    if (state == State::Playing) Move(seconds * std::max(0.0f, pitch) * clip->frequency);
}

void AudioVoice::MixInto(float* out, int frames, int rate) {
    int start = 0;
    if (state == State::Waiting) {
        double wait = delay * rate;
        if (wait >= frames) {
            delay -= static_cast<double>(frames) / rate;
            return;
        }
        start = static_cast<int>(std::ceil(wait));
        delay = 0.0;
        state = State::Playing;
    }
    if (state != State::Playing || start >= frames) return;
    const double step = static_cast<double>(clip->frequency) / rate * std::max(0.0f, pitch);
    const float gain = std::clamp(volume, 0.0f, 1.0f);
    const float* s = clip->samples.data();
    const size_t count = clip->frames();
    const int ch = clip->channels;
    for (int f = start; f < frames; ++f) {
        // Linear interpolation between neighbouring frames; the last frame holds at the end.
        size_t i = static_cast<size_t>(position);
        size_t j = i + 1 < count ? i + 1 : (loop ? 0 : i);
        float u = static_cast<float>(position - static_cast<double>(i));
        float l = s[i * ch] + (s[j * ch] - s[i * ch]) * u;
        float r = ch == 2 ? s[i * ch + 1] + (s[j * ch + 1] - s[i * ch + 1]) * u : l;
        out[2 * f] += l * gain;
        out[2 * f + 1] += r * gain;
        if (!Move(step)) return;
    }
}

}  // namespace Engine
