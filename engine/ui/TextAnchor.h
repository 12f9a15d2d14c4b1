#pragma once
// Where content sits in a rectangle: upper, middle or lower, then left, centre or right.
#include "engine/core/FieldTraits.h"
#include "engine/math/Vec2.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// The anchor as fractions of the free space: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline Vec2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

template <>
struct FieldTraits<TextAnchor> : PlainCopy<TextAnchor> {
    static bool Read(const Data& d, TextAnchor& v, ReadContext& ctx);
};

}  // namespace Engine
