#pragma once
#include "engine/math/Vec3.h"

namespace Engine {

/// A half-line: an origin and a unit direction.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();
    Ray() = default;
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(d.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
