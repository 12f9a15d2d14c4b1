#pragma once
// A 4x4 float matrix, column-major (m[column * 4 + row]) as OpenGL reads it. Transforms
// act on column vectors: p' = M * p. View space follows the world's left-handed axes
// (+x right, +y up, +z forward into the screen), which matches GL's clip space, so the
// projections below need no axis flip.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(const Vec3& t);
    static Mat4 Scale(const Vec3& s);
    static Mat4 Rotate(const Quat& q);
    /// Translation * rotation * scale: the local-to-parent matrix of a transform.
    static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
    /// Perspective projection; fovYDeg is the vertical field of view in degrees.
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    /// World-to-view matrix of an eye at `eye` looking at `target` (left-handed: +z is forward).
    static Mat4 LookAt(const Vec3& eye, const Vec3& target, const Vec3& up = Vec3::Up());

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    Vec3 Column3(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2]}; }
    Vec3 GetTranslation() const { return Column3(3); }

    Mat4 operator*(const Mat4& o) const;
    /// Full projective transform of a point, divided by w (w == 0 leaves it undivided).
    Vec3 MultiplyPoint(const Vec3& p) const;
    /// Affine transform of a point (the bottom row is taken as 0 0 0 1).
    Vec3 MultiplyPoint3x4(const Vec3& p) const;
    /// Transform of a direction (no translation).
    Vec3 MultiplyVector(const Vec3& v) const;
    /// The homogeneous product with (x, y, z, 1), returned as x, y, z and w.
    void MultiplyPoint4(const Vec3& p, float out[4]) const;
    /// The inverse; the identity when the matrix is singular.
    Mat4 Inverse() const;
};

}  // namespace Engine
