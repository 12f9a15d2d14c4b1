#pragma once
#include <cmath>

#include "engine/math/Vec3.h"

namespace Engine {

/// Unit rotation quaternion (x, y, z, w). Rotations follow the left-handed world:
/// a positive turn about +y takes +z (forward) toward +x (right).
struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    constexpr Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    /// Rotates a vector.
    constexpr Vec3 operator*(const Vec3& v) const {
        // v + 2w(q x v) + 2 q x (q x v)
        Vec3 q{x, y, z};
        Vec3 t = Vec3::Cross(q, v) * 2.0f;
        return v + t * w + Vec3::Cross(q, t);
    }
    constexpr bool operator==(const Quat&) const = default;

    static constexpr float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float l = std::sqrt(Dot(*this, *this));
        // Already unit (a rotation normalised again, the usual case): dividing by one is exact.
        if (l == 1.0f) return *this;
        if (l < 1e-12f) return Identity();
        return {x / l, y / l, z / l, w / l};
    }

    /// Rotation of angleDeg degrees about axis.
    static Quat AngleAxis(float angleDeg, const Vec3& axis);
    /// The angle (degrees) and axis of this rotation.
    void ToAngleAxis(float& angleDeg, Vec3& axis) const;
    /// Rotation by Euler angles in degrees: about z, then x, then y.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(const Vec3& deg) { return Euler(deg.x, deg.y, deg.z); }
    /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) == *this.
    Vec3 EulerAngles() const;
    /// Rotation whose forward (+z) is `forward` and whose up is as near `up` as possible.
    /// A zero forward gives the identity.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
    static Quat FromToRotation(const Vec3& from, const Vec3& to);
    /// Angle in degrees between two rotations.
    static float Angle(const Quat& a, const Quat& b);
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
    static Quat Lerp(const Quat& a, const Quat& b, float t);
    /// Turns from toward to by at most maxDegrees.
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

    Vec3 Forward() const { return *this * Vec3::Forward(); }
    Vec3 Up() const { return *this * Vec3::Up(); }
    Vec3 Right() const { return *this * Vec3::Right(); }
};

}  // namespace Engine
