#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace Engine;

namespace {

class PhysicsMovePosition : public ::testing::TestWithParam<bool> {};

TEST_P(PhysicsMovePosition, BodyArrivesAtTheNextStep) {
    bool kinematic = GetParam();
    PhysicsTest::Scene s;
    GameObject* go = s.Object("Mover", {0.0f, 1.0f, 0.0f});
    s.Box(go, {1.0f, 1.0f, 1.0f});
    Rigidbody* rb = s.Body(go, kinematic, false);
    s.Frames(1);
    Quat turn = Quat::Euler(0.0f, 90.0f, 0.0f);
    for (int i = 1; i <= 5; ++i) {
        rb->MovePosition({0.25f * static_cast<float>(i), 1.0f, 0.0f});
        rb->MoveRotation(turn);
        EXPECT_NEAR(rb->position().x, 0.25f * static_cast<float>(i - 1), 1e-4f);  // not before the step
        s.Frames(1);
        EXPECT_NEAR(rb->position().x, 0.25f * static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(go->transform().position().x, 0.25f * static_cast<float>(i), 1e-4f);
        EXPECT_LT(Quat::Angle(rb->rotation(), turn), 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(KinematicOrDynamic, PhysicsMovePosition, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Kinematic" : "Dynamic"); });

TEST(PhysicsKinematic, SweepingBodyPushesADynamicOne) {
    PhysicsTest::Scene s;
    s.Ground();
    GameObject* pusher = s.Object("Pusher", {-3.0f, 0.5f, 0.0f});
    s.Box(pusher, {1.0f, 1.0f, 1.0f});
    Rigidbody* rb = s.Body(pusher, true);
    GameObject* crate = s.Object("Crate", {0.0f, 0.5f, 0.0f});
    s.Box(crate, {1.0f, 1.0f, 1.0f});
    s.Body(crate);
    s.Frames(30);
    for (int i = 0; i < 60; ++i) {
        rb->MovePosition(rb->position() + Vec3(0.05f, 0.0f, 0.0f));
        s.Frames(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-3f);  // no gravity on a kinematic body
    EXPECT_GT(crate->transform().position().x, 0.9f);            // pushed ahead
}

TEST(PhysicsKinematic, TransformWritesMoveTheBody) {
    PhysicsTest::Scene s;
    GameObject* go = s.Object("Animated", {0.0f, 1.0f, 0.0f});
    s.Box(go, {1.0f, 1.0f, 1.0f});
    s.Body(go, true);
    s.Frames(1);
    go->transform().SetPosition({3.0f, 2.0f, 1.0f});
    s.Frames(1);
    EXPECT_EQ(go->transform().position(), Vec3(3.0f, 2.0f, 1.0f));
    RaycastHit hit;
    ASSERT_TRUE(s.physics().Raycast({3.0f, 10.0f, 1.0f}, Vec3::Down(), 20.0f, LayerMask::All(), hit, false));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

TEST(PhysicsImpulse, ChangesVelocityByImpulseOverMass) {
    PhysicsTest::Scene s;
    for (float mass : {0.5f, 1.0f, 4.0f}) {
        GameObject* go = s.Object("Body", {0.0f, 10.0f * mass, 0.0f});
        s.Box(go, {1.0f, 1.0f, 1.0f});
        Rigidbody* rb = s.Body(go, false, false);
        rb->SetMass(mass);
        rb->AddImpulse({2.0f, 0.0f, -1.0f});
        EXPECT_NEAR(rb->velocity().x, 2.0f / mass, 1e-5f) << mass;
        EXPECT_NEAR(rb->velocity().z, -1.0f / mass, 1e-5f) << mass;
        s.Frames(1);
        EXPECT_NEAR(rb->velocity().x, 2.0f / mass, 1e-5f) << mass;  // no drag, no gravity
    }
    GameObject* fixed = s.Object("Fixed", {0.0f, -10.0f, 0.0f});
    s.Box(fixed, {1.0f, 1.0f, 1.0f});
    Rigidbody* kinematic = s.Body(fixed, true);
    kinematic->AddImpulse({5.0f, 0.0f, 0.0f});
    s.Frames(1);
    EXPECT_EQ(fixed->transform().position(), Vec3(0.0f, -10.0f, 0.0f));
}

TEST(PhysicsBodies, FrozenRotationKeepsABodyUpright) {
    PhysicsTest::Scene s;
    s.Ground();
    GameObject* go = s.Object("Chara", {0.0f, 1.0f, 0.0f});
    go->AddComponent<CapsuleCollider>()->SetCenter({0.0f, 1.0f, 0.0f});
    Rigidbody* rb = s.Body(go);
    rb->SetFreezeRotation(true, false, true);
    rb->AddImpulse({3.0f, 0.0f, 0.0f});  // slides on the ground: a free capsule would tip over
    rb->SetAngularVelocity({4.0f, 2.0f, 4.0f});
    EXPECT_EQ(rb->angularVelocity(), Vec3(0.0f, 2.0f, 0.0f));  // a spin about the free axis only
    s.Frames(60);
    EXPECT_GT(Vec3::Dot(go->transform().up(), Vec3::Up()), 0.999f);
    EXPECT_NEAR(go->transform().position().y, 0.0f, 0.05f);  // the capsule's bottom touches the ground
    EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().z, 0.0f, 1e-5f);
}

TEST(PhysicsBodies, ActiveBodiesAreListedForTheTrace) {
    PhysicsTest::Scene s;
    GameObject* a = s.Object("A", {0, 0, 0});
    s.Body(a);
    GameObject* b = s.Object("B", {0, 0, 0});
    s.Body(b);
    GameObject* c = s.Object("C", {0, 0, 0});
    s.Body(c)->SetEnabled(false);
    b->SetActive(false);
    s.Frames(1);
    std::vector<std::string> names;
    s.physics().ForEachBodyObject([&](const GameObject& go) { names.push_back(go.name()); });
    EXPECT_EQ(names, std::vector<std::string>{"A"});
}

}  // namespace

namespace {

// The game's tracking mover walks characters with MovePosition every frame, keeping the
// body's own height, and damps the horizontal velocity; ground contact must hold throughout.
TEST(PhysicsMovePositionOnGround, WalkingCharacterKeepsGroundContact) {
    PhysicsTest::Scene s;
    s.Ground();
    GameObject* chara = s.Object("Chara", {0.0f, 0.0f, 0.0f}, 8);
    auto* capsule = chara->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0.0f, 1.0f, 0.0f});
    Rigidbody* rb = s.Body(chara);
    rb->SetFreezeRotation(true, true, true);
    PhysicsTest::ContactLog* log = s.Log(chara);
    s.Frames(10);
    for (int i = 0; i < 120; ++i) {
        Vec3 p = rb->position();
        rb->MovePosition({p.x + 8.0f / 60.0f, p.y, p.z});
        Vec3 v = rb->velocity();
        rb->SetVelocity({v.x * 0.8f, v.y, v.z * 0.8f});
        s.Frames(1);
    }
    EXPECT_NEAR(chara->transform().position().x, 16.0f, 0.05f);
    EXPECT_NEAR(chara->transform().position().y, 0.0f, 0.05f);
    EXPECT_EQ(log->events, std::vector<std::string>{"collision+ Ground"});
}

}  // namespace
