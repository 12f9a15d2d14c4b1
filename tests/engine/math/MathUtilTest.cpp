// The scalar and vector helpers gameplay code steers and eases with: ends, wraps and
// clamps are where they go wrong.
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "support/VecNear.h"

using namespace Engine;

TEST(MathUtil, ScalarHelpersAtTheirEndsAndWraps) {
    struct Case {
        const char* what;
        float got, expected;
    } cases[] = {
        {"Clamp(int) below", static_cast<float>(Clamp(-3, 0, 5)), 0.0f},
        {"Clamp(int) above", static_cast<float>(Clamp(9, 0, 5)), 5.0f},
        {"LerpUnclamped past the end", LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f},
        {"LerpUnclamped before the start", LerpUnclamped(2.0f, 4.0f, -0.5f), 1.0f},
        {"InverseLerp inside", InverseLerp(10.0f, 20.0f, 12.5f), 0.25f},
        {"InverseLerp reversed ends", InverseLerp(20.0f, 10.0f, 12.5f), 0.75f},
        {"InverseLerp clamps", InverseLerp(10.0f, 20.0f, 30.0f), 1.0f},
        {"InverseLerp of equal ends", InverseLerp(3.0f, 3.0f, 7.0f), 0.0f},
        {"PingPong rising", PingPong(0.5f, 2.0f), 0.5f},
        {"PingPong at the turn", PingPong(2.0f, 2.0f), 2.0f},
        {"PingPong falling", PingPong(3.5f, 2.0f), 0.5f},
        {"PingPong next round", PingPong(4.5f, 2.0f), 0.5f},
        {"PingPong before zero", PingPong(-0.5f, 2.0f), 0.5f},
        {"SmoothStep middle", SmoothStep(0.0f, 10.0f, 0.5f), 5.0f},
        {"SmoothStep eases in", SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f},
        {"SmoothStep clamps", SmoothStep(0.0f, 10.0f, 2.0f), 10.0f},
        {"SmoothStep downwards", SmoothStep(10.0f, 0.0f, 0.25f), 8.4375f},
        {"MoveTowardsAngle the short way over 360", MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"MoveTowardsAngle the short way under 0", MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f},
        {"MoveTowardsAngle arrives", MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-5f) << c.what;
}

TEST(MathUtil, ApproximatelyIsRelativeForLargeValues) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.0f + 1e-5f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));  // within a millionth of the value
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Approximately(0.0f, 5e-7f));
}

TEST(Vec2, StepsAndBlendsStopAtTheTarget) {
    const Vec2 a{1, 1}, b{4, 5};  // 5 apart
    EXPECT_EQ(Vec2::Zero(), Vec2(0, 0));
    EXPECT_FLOAT_EQ((b - a).SqrLength(), 25.0f);
    EXPECT_FLOAT_EQ(Vec2::Distance(a, b), 5.0f);
    EXPECT_FLOAT_EQ(Vec2::Dot({1, 2}, {3, -4}), -5.0f);
    EXPECT_VEC_NEAR((b - a).Normalized(), {0.6f, 0.8f}, 1e-6f);
    EXPECT_EQ(Vec2(1e-6f, 0).Normalized(), Vec2::Zero());  // too short to have a direction
    EXPECT_VEC_NEAR(Vec2::MoveTowards(a, b, 2.5f), {2.5f, 3.0f}, 1e-6f);
    EXPECT_EQ(Vec2::MoveTowards(a, b, 6.0f), b);  // never past the target
    EXPECT_EQ(Vec2::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vec2::Lerp(a, b, -1.0f), a);
    EXPECT_VEC_NEAR(Vec2::LerpUnclamped(a, b, 2.0f), {7, 9}, 1e-6f);
}

TEST(Vec3, StepsProjectionsAndSignedAngles) {
    EXPECT_EQ(Vec3::Left(), -Vec3::Right());
    EXPECT_VEC_NEAR(Vec3::MoveTowards({0, 0, 0}, {0, 3, 4}, 2.5f), {0, 1.5f, 2}, 1e-6f);
    EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {0, 3, 4}, 9.0f), Vec3(0, 3, 4));
    // A slope's normal taken out of a velocity leaves the part along the ground.
    EXPECT_VEC_NEAR(Vec3::ProjectOnPlane({2, -3, 1}, {0, 2, 0}), {2, 0, 1}, 1e-6f);
    EXPECT_EQ(Vec3::ProjectOnPlane({2, -3, 1}, Vec3::Zero()), Vec3(2, -3, 1));
    // Turning from forward to right is a positive turn about up, a negative one about down.
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Down()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90.0f, 1e-4f);
}

TEST(Vec3, SmoothDampSettlesOnTheTargetPerCoordinate) {
    Vec3 at{0, 0, 0}, velocity{};
    const Vec3 target{4, -2, 1};
    float x = 0.0f, vx = 0.0f;
    for (int i = 0; i < 240; ++i) {
        at = Vec3::SmoothDamp(at, target, velocity, 0.3f, 1.0f / 60.0f);
        x = SmoothDamp(x, target.x, vx, 0.3f, 1.0f / 60.0f);
        EXPECT_LE(at.x, target.x + 1e-4f) << "frame " << i << ": a critically damped spring does not overshoot";
    }
    EXPECT_FLOAT_EQ(at.x, x);  // each coordinate is the scalar spring
    EXPECT_VEC_NEAR(at, target, 1e-3f);
    EXPECT_VEC_NEAR(velocity, Vec3::Zero(), 1e-2f);
}

TEST(Quat, LerpTakesTheShortWayAndAxesFollowTheRotation) {
    const Quat a = Quat::Euler(0, 170, 0);
    const Quat b = Quat::Euler(0, -170, 0);   // 20 degrees away through 180
    const Quat negB{-b.x, -b.y, -b.z, -b.w};  // the same rotation
    for (const Quat& to : {b, negB}) {
        const Quat mid = Quat::Lerp(a, to, 0.5f);
        EXPECT_LT(Quat::Angle(mid, Quat::Euler(0, 180, 0)), 0.01f);
    }
    EXPECT_LT(Quat::Angle(Quat::Lerp(a, b, 3.0f), b), 0.01f);  // t is clamped
    const Quat turn = Quat::Euler(0, 90, 0);
    EXPECT_VEC_NEAR(turn.Forward(), Vec3::Right(), 1e-5f);
    EXPECT_VEC_NEAR(turn.Right(), Vec3::Back(), 1e-5f);
    EXPECT_VEC_NEAR(Quat::Euler(90, 0, 0).Up(), Vec3::Forward(), 1e-5f);
}
