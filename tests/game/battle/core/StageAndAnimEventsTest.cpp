// The stage's start point, and animation events reaching the event receiver by name.
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "game/battle/core/AnimEventReceiver.h"
#include "game/battle/core/StageEnvironments.h"
#include "support/FrameDriver.h"
#include "tests/game/battle/BattleTestScene.h"

using namespace CorpsBattle;

namespace {
TEST(StageEnvironments, CopiesTheStartPointOnCreationAndRemovesTheMarker) {
    TestSupport::FrameDriver driver;
    Engine::GameObject* marker = driver.world.CreateObject("StartPoint");
    marker->transform().SetPositionAndRotation({2.0f, 0.0f, -7.0f}, Engine::Quat::Euler(0.0f, 180.0f, 0.0f));
    Engine::Handle<Engine::GameObject> markerHandle = marker;

    Engine::GameObject* stage = driver.world.CreateObject("Stage");
    driver.world.BeginConstruction();  // as a scene load does: fields first, then creation
    auto* env = stage->AddComponent<StageEnvironments>();
    BattleTest::SetField(*env, "m_startPoint", Engine::Handle<Engine::GameObject>(marker));
    driver.world.EndConstruction();
    EXPECT_EQ(StageEnvironments::Instance(), env);

    driver.Frame();
    EXPECT_FALSE(markerHandle);
    Engine::Vec3 position;
    Engine::Quat rotation;
    env->GetStartPoint(position, rotation);
    EXPECT_EQ(position, Engine::Vec3(2.0f, 0.0f, -7.0f));
    EXPECT_LT(Engine::Quat::Angle(rotation, Engine::Quat::Euler(0.0f, 180.0f, 0.0f)), 1e-3f);
}

TEST(AnimEventReceiver, ClipEventsRaiseTheirFlags) {
    Engine::World world;
    Engine::AnimationSystem animation;
    Engine::GameObject* model = world.CreateObject("Model");
    auto* receiver = model->AddComponent<AnimEventReceiver>();
    auto* animator = model->AddComponent<Engine::Animator>();
    animator->SetController(BattleTest::OneStateController(R"({"length": 1, "loop": false, "events": [
        {"time": 0.2, "function": "AnimEvent_Idle"}, {"time": 0.5, "function": "AnimEvent_Action"},
        {"time": 0.9, "function": "AnimEvent_Next"}]})"));
    EXPECT_FALSE(receiver->FlagIdle() || receiver->FlagAction() || receiver->FlagNext());

    animation.Advance(0.3f);
    EXPECT_TRUE(receiver->FlagIdle());
    EXPECT_FALSE(receiver->FlagAction());
    animation.Advance(0.3f);
    EXPECT_TRUE(receiver->FlagAction());
    receiver->SetFlagAction(false);
    animation.Advance(0.35f);
    EXPECT_TRUE(receiver->FlagNext());
    EXPECT_FALSE(receiver->FlagAction());  // stays cleared until the clip raises it again
}
}  // namespace
