#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace Engine;

namespace {
// Makes an input system current for the Input facade while a test runs.
struct CurrentInput {
    InputSystem input;
    InputSystem* previous = InputSystem::Current();
    CurrentInput() { InputSystem::SetCurrent(&input); }
    ~CurrentInput() { InputSystem::SetCurrent(previous); }
};
}  // namespace

TEST(InputSystem, TouchDeltaIsTheMoveSinceTheFingersLastFrame) {
    InputSystem in;
    in.BeginFrame(0);
    in.FeedTouch(0, TouchPhase::Began, {100, 200});
    EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(0, 0));
    in.BeginFrame(1);
    in.FeedTouch(1, TouchPhase::Began, {5, 5});
    in.FeedTouch(0, TouchPhase::Moved, {110, 190});
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touches()[0].fingerId, 1);  // the order fed, not by finger
    EXPECT_EQ(in.touches()[1].deltaPosition, Vec2(10, -10));
    in.BeginFrame(2);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputSystem, TwoReportsOfOneFingerInAFrameMerge) {
    struct Case {
        TouchPhase first, second, merged;
    };
    const Case cases[] = {
        {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Began},
        {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began},  // the press is seen
        {TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Ended},
        {TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Moved},
        {TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Moved},
        {TouchPhase::Ended, TouchPhase::Began, TouchPhase::Began},
        {TouchPhase::Canceled, TouchPhase::Moved, TouchPhase::Canceled},
    };
    for (const Case& c : cases) {
        InputSystem in;
        in.BeginFrame(0);
        in.FeedTouch(3, c.first, {1, 1});
        in.FeedTouch(3, c.second, {2, 3});
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touches()[0].phase, c.merged) << TouchPhaseName(c.first) << "+" << TouchPhaseName(c.second);
        EXPECT_EQ(in.touches()[0].position, Vec2(2, 3));
    }
}

TEST(InputSystem, HeldTouchesContinueFingersThatSentNothing) {
    InputSystem in;
    in.BeginFrame(0);
    in.FeedTouch(0, TouchPhase::Began, {10, 10});
    in.FeedTouch(1, TouchPhase::Ended, {20, 20});
    in.BeginFrame(1);
    in.FeedHeldTouches();
    ASSERT_EQ(in.touchCount(), 1);  // the lifted finger does not come back
    EXPECT_EQ(in.touches()[0].fingerId, 0);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touches()[0].position, Vec2(10, 10));
}

TEST(InputSystem, MouseEdgesFollowFromHeldStates) {
    InputSystem in;
    const bool held[] = {false, true, true, false, false};
    const bool down[] = {false, true, false, false, false};
    const bool up[] = {false, false, false, true, false};
    for (int f = 0; f < 5; ++f) {
        in.BeginFrame(static_cast<uint64_t>(f));
        in.FeedMouse({1, 2}, held[f], false, false);
        EXPECT_EQ(in.GetMouseButton(0), held[f]) << f;
        EXPECT_EQ(in.GetMouseButtonDown(0), down[f]) << f;
        EXPECT_EQ(in.GetMouseButtonUp(0), up[f]) << f;
        EXPECT_FALSE(in.GetMouseButton(1));
    }
    EXPECT_FALSE(in.GetMouseButton(3));
    EXPECT_FALSE(in.GetMouseButtonDown(-1));
}

TEST(InputSystem, AClickWithinOneFrameIsSeenAsAPressThenARelease) {
    InputSystem in;
    in.BeginFrame(0);
    in.FeedMouseButton(0, true);
    in.FeedMouseButton(0, false);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    in.BeginFrame(1);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    in.BeginFrame(2);
    EXPECT_FALSE(in.GetMouseButtonUp(0));
}

TEST(InputSystem, WheelIsPerFrameAndAccelerationStays) {
    InputSystem in;
    in.BeginFrame(0);
    in.FeedWheel(0.1f);
    in.FeedWheel(0.1f);
    in.FeedAcceleration({0, -1, 0});
    EXPECT_FLOAT_EQ(in.wheelDelta(), 0.2f);
    in.BeginFrame(1);
    EXPECT_EQ(in.wheelDelta(), 0.0f);
    EXPECT_EQ(in.acceleration(), Vec3(0, -1, 0));
}

TEST(Input, ReadsTheCurrentInputSystem) {
    {
        CurrentInput current;
        current.input.BeginFrame(0);
        current.input.FeedTouch(2, TouchPhase::Began, {7, 8});
        current.input.FeedMouse({3, 4}, false, true, false);
        current.input.FeedWheel(-0.1f);
        EXPECT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
        EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // out of range: an empty touch
        EXPECT_EQ(Input::GetTouch(-1).position, Vec2(0, 0));
        EXPECT_EQ(Input::mousePosition(), Vec2(3, 4));
        EXPECT_TRUE(Input::GetMouseButtonDown(1));
        EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -0.1f);
        EXPECT_EQ(Input::acceleration(), Vec3(0, 0, 0));  // nothing feeds it on the desktop
    }
    InputSystem* saved = InputSystem::Current();
    InputSystem::SetCurrent(nullptr);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    InputSystem::SetCurrent(saved);
}
