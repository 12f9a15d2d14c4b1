// The transform's helpers for turning and moving in world space, under a turned and
// scaled parent, where a local-space slip would show.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/VecNear.h"

using namespace Engine;

namespace {
constexpr float EPS = 1e-4f;

class TransformHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        parent = &world.CreateObject("Parent")->transform();
        parent->SetPosition({10, 0, 0});
        parent->SetRotation(Quat::Euler(0, 90, 0));
        parent->SetLocalScale({2, 2, 2});
        child = &world.CreateObject("Child", parent)->transform();
        child->SetLocalPosition({0, 0, 1});
    }
    World world;
    Transform* parent = nullptr;
    Transform* child = nullptr;
};
}  // namespace

TEST_F(TransformHelpers, EulerAnglesAreWorldOrLocalAsNamed) {
    child->SetEulerAngles({0, 30, 0});
    EXPECT_VEC_NEAR(child->eulerAngles(), {0, 30, 0}, EPS);
    EXPECT_VEC_NEAR(child->localEulerAngles(), {0, 300, 0}, EPS);  // 30 in the world is -60 under the parent
    child->SetLocalEulerAngles({0, 30, 0});
    EXPECT_VEC_NEAR(child->eulerAngles(), {0, 120, 0}, EPS);
}

TEST_F(TransformHelpers, ForwardLookAtAndDirections) {
    child->SetForward({1, 0, 1});
    EXPECT_VEC_NEAR(child->forward(), Vec3(1, 0, 1).Normalized(), EPS);
    const Vec3 at = child->position();  // (12, 0, 0): a unit forward of the parent, scaled by 2
    EXPECT_VEC_NEAR(at, {12, 0, 0}, EPS);
    child->LookAt(at + Vec3(0, 0, -5));
    EXPECT_VEC_NEAR(child->forward(), Vec3::Back(), EPS);
    child->LookAt(at);  // no direction to look in: the rotation stays
    EXPECT_VEC_NEAR(child->forward(), Vec3::Back(), EPS);
    // Directions turn with the world rotation and ignore position and scale.
    EXPECT_VEC_NEAR(child->TransformDirection(Vec3::Forward()), child->forward(), EPS);
    EXPECT_VEC_NEAR(parent->TransformDirection({0, 0, 1}), Vec3::Right(), EPS);
}

TEST_F(TransformHelpers, TranslateMovesInWorldSpaceAndRotateTurnsInLocalSpace) {
    child->Translate({0, 0, 3});
    EXPECT_VEC_NEAR(child->position(), {12, 0, 3}, EPS);  // not along the parent's turned, doubled axes
    child->SetLocalRotation(Quat::Euler(0, 0, 0));
    child->Rotate({0, 45, 0});
    child->Rotate({0, 45, 0});
    EXPECT_VEC_NEAR(child->localEulerAngles(), {0, 90, 0}, EPS);
    EXPECT_VEC_NEAR(child->forward(), Vec3::Back(), EPS);  // 90 of its own after the parent's 90
}
