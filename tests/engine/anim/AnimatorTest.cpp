#include <gtest/gtest.h>

#include <functional>

#include "AnimTestScene.h"

using namespace Engine;
using AnimTest::AngleAboutZ;

namespace {
const char* const TURN = R"({"length": 1, "tracks": [{"path": "Body/Arm_L",
    "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]}]})";
const char* const TURN_EASED = R"({"length": 1, "tracks": [{"path": "Body/Arm_L", "interpolation": "smooth",
    "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]}]})";
const char* const REST = R"({"length": 2, "loop": true, "tracks": [{"path": "Body/Arm_L",
    "rotation": [{"time": 0, "value": [0, 0, 0]}]}]})";
const char* const UP = R"({"length": 1, "loop": true, "tracks": [{"path": "Body/Arm_L",
    "rotation": [{"time": 0, "value": [0, 0, 90]}]}]})";

class AnimatorTest : public AnimTest::AnimScene {
protected:
    float ArmAngle() const { return AngleAboutZ(arm->transform().localRotation()); }
    bool InState(const Animator& a, const char* name) const { return a.GetCurrentStateInfo().IsName(name); }
};
}  // namespace

TEST_F(AnimatorTest, WritesTheClipPoseAtTheStateTime) {
    WriteClip("Turn", TURN);
    WriteClip("TurnEased", TURN_EASED);
    Animator* a = AddAnimator(R"({"states": [{"name": "Linear", "clip": "anim/clips/Turn"},
        {"name": "Eased", "clip": "anim/clips/TurnEased"},
        {"name": "Looped", "clip": "anim/clips/Turn", "loop": true, "speed": 2}]})");
    struct Case {
        const char* state;
        float dt;
        float degrees;
    } cases[] = {
        {"Linear", 0.25f, 22.5f},  {"Eased", 0.25f, 14.0625f},  // smooth step of 0.25 is 0.15625
        {"Eased", 0.5f, 45.0f},    {"Linear", 3.0f, 90.0f},     // a one-shot state holds its last pose
        {"Looped", 0.625f, 22.5f},                              // twice as fast: 1.25 s of clip wraps to 0.25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        a->Play(c.state);
        Step(c.dt);
        EXPECT_NEAR(ArmAngle(), c.degrees, 1e-3f);
    }
}

TEST_F(AnimatorTest, CrossFadeBlendsThePosesByTheElapsedShare) {
    WriteClip("Rest", REST);
    WriteClip("Up", UP);
    Animator* a = AddAnimator(R"({"parameters": [{"name": "Raise", "type": "trigger"}],
        "states": [{"name": "Rest", "clip": "anim/clips/Rest"}, {"name": "Up", "clip": "anim/clips/Up"}],
        "transitions": [{"from": "Rest", "to": "Up", "duration": 0.5,
                         "conditions": [{"parameter": "Raise", "mode": "trigger"}]}]})");
    // Each way into a half-second blend into "Up", then a quarter second.
    struct Case {
        const char* how;
        std::function<void()> start;
    } cases[] = {
        {"in fixed time", [&] { a->CrossFadeInFixedTime("Up", 0.5f); }},
        {"normalised to Rest's 2 s", [&] { a->CrossFade("Up", 0.25f); }},
        {"by a transition",
         [&] {
             a->SetTrigger("Raise");
             Step(0.0f);  // the step that takes the transition
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        a->Play("Rest");
        Step(0.1f);
        c.start();
        Step(0.25f);
        EXPECT_TRUE(a->IsInTransition());
        EXPECT_NEAR(a->transitionWeight(), 0.5f, 1e-5f);
        EXPECT_TRUE(a->GetNextStateInfo().IsName("Up"));
        EXPECT_TRUE(InState(*a, "Rest"));
        EXPECT_NEAR(ArmAngle(), 45.0f, 1e-3f);
        Step(0.25f);
        EXPECT_FALSE(a->IsInTransition());
        EXPECT_TRUE(InState(*a, "Up"));
        EXPECT_NEAR(ArmAngle(), 90.0f, 1e-3f);
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByExactlyOneTransition) {
    Animator* a = AddAnimator(R"({"parameters": [{"name": "Go", "type": "trigger"}],
        "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
        "transitions": [
            {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "trigger"}]},
            {"from": "B", "to": "C", "conditions": [{"parameter": "Go", "mode": "trigger"}]}]})");
    Step(0.1f);
    a->SetTrigger("Go");
    EXPECT_TRUE(a->GetBool("Go"));
    Step(0.1f);
    EXPECT_TRUE(InState(*a, "B"));
    EXPECT_FALSE(a->GetBool("Go"));
    Step(0.1f, 3);
    EXPECT_TRUE(InState(*a, "B"));
    a->SetTrigger("Go");
    a->ResetTrigger("Go");
    Step(0.1f);
    EXPECT_TRUE(InState(*a, "B"));
    a->SetTrigger("Go");
    Step(0.1f);
    EXPECT_TRUE(InState(*a, "C"));
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
    Animator* a = AddAnimator(R"({
        "parameters": [{"name": "speed", "type": "float"}, {"name": "hits", "type": "int"},
                       {"name": "alive", "type": "bool", "default": true}],
        "states": [{"name": "Idle"}, {"name": "Run"}, {"name": "Hurt"}, {"name": "Down"}],
        "transitions": [
            {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "mode": "greater", "value": 0.5}]},
            {"from": "Run", "to": "Idle", "conditions": [{"parameter": "speed", "mode": "less", "value": 0.1}]},
            {"from": "Idle", "to": "Hurt", "conditions": [{"parameter": "hits", "mode": "equals", "value": 2}]},
            {"from": "Hurt", "to": "Idle", "conditions": [{"parameter": "hits", "mode": "notEqual", "value": 2}]},
            {"from": "*", "to": "Down", "conditions": [{"parameter": "alive", "mode": "false"}]}]})");
    struct Case {
        const char* param;
        float value;
        const char* state;
    } cases[] = {
        {"speed", 0.5f, "Idle"}, {"speed", 0.6f, "Run"}, {"speed", 0.3f, "Run"}, {"speed", 0.05f, "Idle"},
        {"hits", 1, "Idle"},     {"hits", 2, "Hurt"},    {"hits", 3, "Idle"},    {"alive", 0, "Down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.param) + " " + std::to_string(c.value));
        if (std::string(c.param) == "speed")
            a->SetFloat(c.param, c.value);
        else if (std::string(c.param) == "hits")
            a->SetInteger(c.param, static_cast<int>(c.value));
        else
            a->SetBool(c.param, c.value != 0.0f);
        Step(0.1f);
        EXPECT_TRUE(InState(*a, c.state));
    }
    // Each value reads back from its own parameter, and a name of another kind reads empty.
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 0.05f);
    EXPECT_EQ(a->GetInteger("hits"), 3);
    EXPECT_FALSE(a->GetBool("alive"));
    EXPECT_EQ(a->GetFloat("hits"), 0.0f);
    EXPECT_EQ(a->GetInteger("speed"), 0);
    // An any-state transition does not restart the state it leads to.
    Step(0.1f);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.1f, 1e-6f);
}

TEST_F(AnimatorTest, ExitTimeOfALoopingStateComesRoundOncePerLoop) {
    WriteClip("Up", UP);
    WriteClip("Turn", TURN);
    Animator* a = AddAnimator(R"({"parameters": [{"name": "go", "type": "bool"}],
        "states": [{"name": "Once", "clip": "anim/clips/Turn"}, {"name": "Loop", "clip": "anim/clips/Up"},
                   {"name": "End"}],
        "transitions": [
            {"from": "Once", "to": "Loop", "hasExitTime": true, "exitTime": 0.75},
            {"from": "Loop", "to": "End", "hasExitTime": true, "exitTime": 0.5,
             "conditions": [{"parameter": "go", "mode": "true"}]}]})");
    Step(0.5f);
    EXPECT_TRUE(InState(*a, "Once"));
    Step(0.25f);
    EXPECT_TRUE(InState(*a, "Loop"));
    Step(0.7f);  // Loop at 0.7: its mark at 0.5 has gone by
    a->SetBool("go", true);
    Step(0.7f);  // 1.4: before the next mark
    EXPECT_TRUE(InState(*a, "Loop"));
    Step(0.2f);  // 1.6: past the mark at 1.5
    EXPECT_TRUE(InState(*a, "End"));
}

TEST_F(AnimatorTest, SpeedZeroAndDisablingFreezeTheAnimator) {
    WriteClip("Turn", TURN);
    Animator* a = AddAnimator(R"({"states": [{"name": "Turn", "clip": "anim/clips/Turn"}]})");
    Step(0.25f);
    a->SetSpeed(0.0f);
    Step(0.25f);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.25f, 1e-6f);
    a->SetSpeed(-1.0f);  // reads as 0 in the step
    Step(0.25f);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.25f, 1e-6f);
    a->SetSpeed(2.0f);
    EXPECT_EQ(a->speed(), 2.0f);
    Step(0.125f);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-6f);
    a->SetEnabled(false);
    EXPECT_EQ(AnimationSystem::animatorCount(), 0u);
    Step(0.25f);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-6f);
    a->SetEnabled(true);
    Step(0.125f);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.75f, 1e-6f);
}

TEST_F(AnimatorTest, ABoneThatDiesIsSkippedAndFoundAgain) {
    WriteClip("Turn", TURN);
    AddAnimator(R"({"states": [{"name": "Turn", "clip": "anim/clips/Turn"}]})");
    Step(0.25f);
    world.Destroy(arm);
    world.DestroyPending();
    Step(0.25f);  // the bone reads empty: skipped
    arm = world.CreateObject("Arm_L", &body->transform());
    Step(0.25f);  // bound again by its path
    EXPECT_NEAR(ArmAngle(), 67.5f, 1e-3f);
}

TEST_F(AnimatorTest, BeforeItsFirstStepTheAnimatorStandsInItsDefaultState) {
    Animator* a = AddAnimator(R"({"states": [{"name": "A"}, {"name": "B"}], "defaultState": "B"})");
    AnimatorStateInfo info = a->GetCurrentStateInfo();
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("B"));
    EXPECT_EQ(info.normalizedTime, 0.0f);
    EXPECT_TRUE(a->HasState(Animator::StringToHash("A")));
    EXPECT_FALSE(a->HasState(Animator::StringToHash("C")));
}
