#pragma once
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace Engine {

/// The six planes of a view-projection matrix, for sphere visibility tests.
struct Frustum {
    float planes[6][4] = {};

    explicit Frustum(const Mat4& viewProj) {
        // Each plane is row 3 plus or minus one of rows 0..2 (clip-space -w <= x, y, z <= w).
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float* p = planes[i * 2 + s];
                float sign = s == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c) p[c] = viewProj.At(3, c) + sign * viewProj.At(i, c);
                float len = Vec3{p[0], p[1], p[2]}.Length();
                if (len > 0.0f)
                    for (float& v : planes[i * 2 + s]) v /= len;
            }
    }
    bool SphereVisible(const Vec3& c, float radius) const {
        for (const auto& p : planes)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
        return true;
    }
};

}  // namespace Engine
