#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace Engine;

namespace {

// Two capsule bones, the lower one a child of the upper, joined where they meet. They start
// kinematic (animated) and become a ragdoll, as a character does when it dies.
TEST(PhysicsRagdoll, TwoBonesFallAndStayJointed) {
    PhysicsTest::Scene s;
    s.Ground();
    auto bone = [&](const char* name, Vec3 position, Transform* parent) {
        GameObject* go = s.Object(name, position, 8, parent);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.15f);
        capsule->SetHeight(1.0f);
        Rigidbody* rb = s.Body(go, true);
        return rb;
    };
    Rigidbody* upper = bone("Upper", {0.0f, 3.5f, 0.0f}, nullptr);
    Rigidbody* lower = bone("Lower", {0.0f, -1.0f, 0.0f}, &upper->transform());
    auto* joint = lower->gameObject().AddComponent<CharacterJoint>();
    joint->SetConnectedBody(upper);
    joint->SetAnchor({0.0f, 0.5f, 0.0f});  // the lower bone's top, the upper bone's bottom

    s.Frames(30);
    EXPECT_EQ(upper->transform().position(), Vec3(0.0f, 3.5f, 0.0f));  // kinematic: held in place

    upper->SetKinematic(false);
    lower->SetKinematic(false);
    upper->AddImpulse({1.0f, 0.0f, 0.0f});
    lower->AddImpulse({-1.0f, 0.0f, 0.5f});
    float worstGap = 0.0f;
    for (int i = 0; i < 240; ++i) {
        s.Frames(1);
        Vec3 top = lower->transform().TransformPoint({0.0f, 0.5f, 0.0f});
        Vec3 bottom = upper->transform().TransformPoint({0.0f, -0.5f, 0.0f});
        worstGap = std::max(worstGap, Vec3::Distance(top, bottom));
    }
    EXPECT_LT(upper->transform().position().y, 1.0f);  // fell to the ground
    EXPECT_LT(lower->transform().position().y, 1.0f);
    EXPECT_GT(lower->transform().position().y, 0.0f);  // and lies on it
    EXPECT_LT(worstGap, 0.05f);
}

}  // namespace
