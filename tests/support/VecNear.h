#pragma once
// Near-equality of vectors for tests: a failure names the line of the check and shows
// both vectors, not three separate coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace TestSupport {

inline std::string VecText(const Engine::Vec3& v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

inline std::string VecText(const Engine::Vec2& v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}

/// Whether every coordinate of `actual` lies within `eps` of `expected`.
inline ::testing::AssertionResult VecNear(const Engine::Vec3& actual, const Engine::Vec3& expected, float eps) {
    if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
        std::fabs(actual.z - expected.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << VecText(actual) << " is not within " << eps << " of " << VecText(expected);
}

inline ::testing::AssertionResult VecNear(const Engine::Vec2& actual, const Engine::Vec2& expected, float eps) {
    if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << VecText(actual) << " is not within " << eps << " of " << VecText(expected);
}

}  // namespace TestSupport

/// EXPECT_VEC_NEAR(actual, expected, eps): every coordinate of `actual` (a Vec2 or a Vec3)
/// within `eps` of `expected`; more text can be streamed after it, as after EXPECT_TRUE.
/// Variadic so that a braced vector ({0, 1, 2}) can be an argument.
#define EXPECT_VEC_NEAR(...) EXPECT_TRUE(::TestSupport::VecNear(__VA_ARGS__))
