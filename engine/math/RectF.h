#pragma once
#include "engine/math/Vec2.h"

namespace Engine {

/// Rectangle by its minimum corner, width and height.
struct RectF {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr RectF() = default;
    constexpr RectF(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    /// True when p lies inside, the minimum edges included and the maximum edges excluded.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const RectF&) const = default;
    static constexpr RectF MinMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
};

}  // namespace Engine
