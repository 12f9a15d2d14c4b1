#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "support/VecNear.h"

using namespace Engine;

namespace {
constexpr float EPS = 1e-4f;
}  // namespace

TEST(Mat4, TrsAgreesWithTransformPoint) {
    World world;
    GameObject* go = world.CreateObject("A");
    go->transform().SetLocalPosition({1, 2, 3});
    go->transform().SetLocalRotation(Quat::Euler(10, 40, -20));
    go->transform().SetLocalScale({2, 0.5f, 3});
    Mat4 m = Mat4::TRS(go->transform().localPosition(), go->transform().localRotation(), go->transform().localScale());
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{-2, 3, 0.5f}})
        EXPECT_VEC_NEAR(m.MultiplyPoint3x4(p), go->transform().TransformPoint(p), EPS);
}

TEST(Mat4, InverseUndoesTheTransform) {
    Mat4 m = Mat4::Perspective(50, 0.6f, 0.3f, 100) * Mat4::TRS({4, -1, 2}, Quat::Euler(30, 60, 5), {1, 2, 1});
    Mat4 id = m.Inverse() * m;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-4f) << i;
    Mat4 singular = Mat4::Scale({1, 0, 1});
    EXPECT_EQ(singular.Inverse().m[5], 1.0f);  // the identity comes back
}

TEST(Mat4, PerspectiveMapsNearAndFarToTheClipRange) {
    Mat4 p = Mat4::Perspective(60, 1.0f, 0.5f, 50.0f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 50.0f}).z, 1.0f, 1e-4f);
    // The top edge of a 60 degree view at distance 1 lies at tan(30).
    EXPECT_NEAR(p.MultiplyPoint({0, std::tan(30.0f * DEG2RAD), 1}).y, 1.0f, 1e-5f);
}

TEST(Mat4, LookAtPutsTheTargetStraightAhead) {
    Vec3 eye{3, 4, -5}, target{-1, 0, 2};
    Mat4 view = Mat4::LookAt(eye, target);
    EXPECT_VEC_NEAR(view.MultiplyPoint3x4(target), {0, 0, Vec3::Distance(eye, target)}, EPS);
    EXPECT_VEC_NEAR(view.MultiplyPoint3x4(eye), {0, 0, 0}, EPS);
}

TEST(Mat4, OrthographicMapsTheBoxToTheClipCube) {
    Mat4 o = Mat4::Orthographic(-2, 4, -1, 3, 1, 11);
    EXPECT_VEC_NEAR(o.MultiplyPoint({-2, -1, 1}), {-1, -1, -1}, EPS);
    EXPECT_VEC_NEAR(o.MultiplyPoint({4, 3, 11}), {1, 1, 1}, EPS);
}
