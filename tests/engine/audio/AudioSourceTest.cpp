#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {
/// One second of a constant level at 8000 frames per second.
std::shared_ptr<const AudioClip> OneSecondClip(float level = 0.5f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "one second";
    clip->frequency = 8000;
    clip->samples.assign(8000, level);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* MakeSource() {
        auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        s->SetClip(OneSecondClip());
        return s;
    }
    /// Runs audio steps of `dt` until the source stops; the real time it played.
    float PlayedFor(AudioSource& s, float dt) {
        audio.Mix(0.0f);  // the step that starts it
        float t = 0.0f;
        for (int i = 0; i < 1000 && s.isPlaying(); ++i) {
            audio.Mix(dt);
            t += dt;
        }
        return t;
    }
    World world;
    AudioSystem audio{AudioSystem::Output::Silent};
};
}  // namespace

TEST_F(AudioSourceTest, OnTheSilentDeviceASoundEndsWithItsClipScaledByPitch) {
    struct {
        float pitch;
        float seconds;
    } cases[] = {{1.0f, 1.0f}, {2.0f, 0.5f}, {0.5f, 2.0f}};
    AudioSource* s = MakeSource();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        s->SetPitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_FLOAT_EQ(PlayedFor(*s, 0.125f), c.seconds);
    }
}

TEST_F(AudioSourceTest, TimeFollowsPlaybackAndLoopingWraps) {
    AudioSource* s = MakeSource();
    s->SetLoop(true);
    s->Play();
    audio.Mix(0.0f);
    audio.Mix(0.75f);
    EXPECT_FLOAT_EQ(s->time(), 0.75f);
    audio.Mix(0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    audio.Mix(0.1f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenPlaysTheWholeClip) {
    AudioSource* s = MakeSource();
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->isPlaying());
    audio.Mix(0.0f);
    audio.Mix(0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);  // still waiting
    audio.Mix(0.5f);             // 0.25 s into the clip
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    audio.Mix(0.5f);
    EXPECT_TRUE(s->isPlaying());
    audio.Mix(0.25f);
    EXPECT_FALSE(s->isPlaying());
    // Stop cancels a start still waiting.
    s->PlayDelayed(0.5f);
    audio.Mix(0.0f);
    s->Stop();
    audio.Mix(1.0f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ANewClipOrDisablingStopsTheSound) {
    AudioSource* s = MakeSource();
    s->Play();
    audio.Mix(0.0f);
    s->SetClip(OneSecondClip(0.25f));
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    audio.Mix(0.0f);
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSystem::sourceCount(), 0u);
    s->Play();  // a disabled source cannot play
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioVoice, MixesAtTheDeviceRateWithVolumeAndDelay) {
    AudioVoice v;
    auto clip = OneSecondClip(0.5f);
    v.volume = 0.5f;
    v.pitch = 1.0f;
    v.Start(clip, 2.0 / 16000.0);  // two device frames
    float out[2 * 8] = {};
    v.MixInto(out, 8, 16000);
    for (int f = 0; f < 8; ++f) {
        EXPECT_FLOAT_EQ(out[2 * f], f < 2 ? 0.0f : 0.25f) << f;
        EXPECT_FLOAT_EQ(out[2 * f + 1], out[2 * f]);  // mono goes to both sides
    }
    // The device runs at twice the clip's rate: six frames played move three clip frames.
    EXPECT_DOUBLE_EQ(v.position, 3.0);
}

TEST(AudioDevice, TheDummyDriverOpensARealDeviceThatPlaysAndStops) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    AudioSystem audio(AudioSystem::Output::Device);
    ASSERT_TRUE(audio.deviceOpen());
    auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->SetClip(OneSecondClip());
    s->SetLoop(true);
    s->Play();
    audio.Mix(1.0f / 60.0f);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    audio.Mix(1.0f / 60.0f);
    EXPECT_FALSE(s->isPlaying());
}
