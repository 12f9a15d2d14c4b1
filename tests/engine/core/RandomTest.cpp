// The shared generator's unit float: both ends of [0, 1] come out.
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using Engine::Random;

TEST(Random, ValueReachesBothEndsAndNothingBeyond) {
    Random::InitState(7);
    bool zero = false, one = false;
    // 2^23 + 1 values are possible: a few times that many draws meet both ends.
    for (int i = 0; i < (1 << 26) && !(zero && one); ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        zero = zero || v == 0.0f;
        one = one || v == 1.0f;
    }
    EXPECT_TRUE(zero);
    EXPECT_TRUE(one) << "1 never came out";
}

TEST(Random, PointsInsideTheUnitCircleAndSphereFillThemEvenly) {
    Random::InitState(11);
    constexpr int DRAWS = 20000;
    int innerCircle = 0, innerSphere = 0;
    Engine::Vec2 circleSum;
    Engine::Vec3 sphereSum;
    for (int i = 0; i < DRAWS; ++i) {
        const Engine::Vec2 c = Random::insideUnitCircle();
        const Engine::Vec3 s = Random::insideUnitSphere();
        ASSERT_LE(c.Length(), 1.0f + 1e-6f);
        ASSERT_LE(s.Length(), 1.0f + 1e-6f);
        innerCircle += c.Length() < 0.5f;
        innerSphere += s.Length() < 0.5f;
        circleSum += c;
        sphereSum += s;
    }
    // Even by area and by volume: a quarter of the disc and an eighth of the ball lie
    // within half the radius (points bunched at the centre would give half of each).
    EXPECT_NEAR(innerCircle / static_cast<float>(DRAWS), 0.25f, 0.02f);
    EXPECT_NEAR(innerSphere / static_cast<float>(DRAWS), 0.125f, 0.02f);
    EXPECT_LT((circleSum / static_cast<float>(DRAWS)).Length(), 0.03f);  // no side preferred
    EXPECT_LT((sphereSum / static_cast<float>(DRAWS)).Length(), 0.03f);
}
