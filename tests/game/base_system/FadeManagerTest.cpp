// The full-screen fade: immediate fades, restarts, real-time timing, colour and waiting.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/base_system/FadeManager.h"
#include "support/FrameDriver.h"

using BaseSystem::FadeManager;

namespace {
class FadeTest : public ::testing::Test {
protected:
    TestSupport::FrameDriver driver;
    FadeManager* fade = FadeManager::Create();
    float Alpha() const { return fade->fadeColor().a; }
};

// Counts the frames a routine of the fade takes to end.
class Waiter final : public Engine::Component {
public:
    Engine::Routine Wait(FadeManager* fade) {
        co_await fade->Co_FadeOut(0.5f);
        alphaWhenResumed = fade->fadeColor().a;
        done = true;
    }
    float alphaWhenResumed = -1.0f;
    bool done = false;
};
}  // namespace

TEST_F(FadeTest, StartsClearAndHidden) {
    EXPECT_FALSE(fade->IsDisp());
    EXPECT_FALSE(fade->fadeImage()->enabled());
}

TEST_F(FadeTest, ZeroTimeFadeCompletesWithinTheCall) {
    fade->FadeOut(0.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_TRUE(fade->IsDisp());
    EXPECT_TRUE(fade->fadeImage()->enabled());
}

TEST_F(FadeTest, NewFadeRestartsFromItsOwnStart) {
    fade->FadeOut(0.5f);
    driver.Frames(10);
    fade->FadeIn(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);  // the first step runs in the starting call
    driver.Frames(29);
    EXPECT_TRUE(fade->IsFading());
    driver.Frames(2);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(fade->IsDisp());
    EXPECT_FALSE(fade->fadeImage()->enabled());
}

TEST_F(FadeTest, RunsOnRealTimeUnderASlowTimeScale) {
    Engine::Time::SetTimeScale(0.4f);
    driver.Frame();  // the scale takes effect from the next frame's delta
    fade->FadeOut(0.5f);
    int frames = 0;
    while (fade->IsFading() && frames < 200) {
        driver.Frame();
        ++frames;
    }
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(frames, 30, 1);  // 0.5 s at 60 frames per second of real time
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(FadeTest, ColourPersistsAcrossFades) {
    const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    fade->FadeOut(red, 0.0f);
    fade->FadeIn(0.0f);
    Engine::Color c = fade->fadeColor();
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.a, 0.0f);
    fade->Reset();
    EXPECT_EQ(fade->fadeColor(), Engine::Color(0, 0, 0, 0));
}

TEST_F(FadeTest, WaitingRoutineResumesWhenCovered) {
    Engine::GameObject* go = driver.world.CreateObject("Waiter");
    Waiter* w = go->AddComponent<Waiter>();
    w->StartRoutine(w->Wait(fade));
    for (int i = 0; i < 100 && !w->done; ++i) driver.Frame();
    ASSERT_TRUE(w->done);
    EXPECT_FLOAT_EQ(w->alphaWhenResumed, 1.0f);
}
