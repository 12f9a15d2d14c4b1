#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "support/VecNear.h"

using namespace Engine;

namespace {
constexpr float EPS = 1e-5f;
}  // namespace

TEST(Quat, PositiveTurnAboutUpTakesForwardToRight) {
    EXPECT_VEC_NEAR(Quat::AngleAxis(90.0f, Vec3::Up()) * Vec3::Forward(), Vec3::Right(), EPS);
}

TEST(Quat, LookRotationFacesTheDirection) {
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, 1, 0}};
    for (const Vec3& d : dirs) EXPECT_VEC_NEAR(Quat::LookRotation(d) * Vec3::Forward(), d.Normalized(), EPS);
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
}

TEST(Quat, EulerRoundTrips) {
    const Vec3 angles[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 0}};
    for (const Vec3& e : angles) {
        Quat q = Quat::Euler(e);
        EXPECT_LT(Quat::Angle(Quat::Euler(q.EulerAngles()), q), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Quat, RotateTowardsIsBoundedByTheMaximumAngle) {
    Quat from = Quat::Identity();
    Quat to = Quat::AngleAxis(180.0f, Vec3::Up());
    Quat step = Quat::RotateTowards(from, to, 18.0f);
    EXPECT_NEAR(Quat::Angle(from, step), 18.0f, 0.01f);
    EXPECT_EQ(Quat::RotateTowards(from, to, 500.0f), to);
}

TEST(Quat, SlerpHalfwayIsHalfTheAngle) {
    Quat to = Quat::AngleAxis(90.0f, Vec3::Right());
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Slerp(Quat::Identity(), to, 0.5f)), 45.0f, 0.01f);
}
