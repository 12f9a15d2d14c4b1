#include "engine/math/Quat.h"

#include <cmath>

#include "engine/math/QuatArc.h"

namespace Engine {

Quat Quat::AngleAxis(float angleDeg, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    if (n.SqrLength() == 0.0f) return Identity();
    float half = angleDeg * DEG2RAD * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quat::ToAngleAxis(float& angleDeg, Vec3& axis) const {
    Quat q = w < 0.0f ? Quat{-x, -y, -z, -w} : *this;
    q = q.Normalized();
    angleDeg = 2.0f * std::acos(Clamp(q.w, -1.0f, 1.0f)) * RAD2DEG;
    float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
    axis = s < 1e-6f ? Vec3::Right() : Vec3{q.x / s, q.y / s, q.z / s};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

namespace {
float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): with R = Ry * Rx * Rz, sin x = -R12, y = atan2(R02, R22),
    // z = atan2(R10, R11).
    Quat q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: fold the z turn into y.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * RAD2DEG;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * RAD2DEG;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * RAD2DEG;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * RAD2DEG;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

namespace {
Quat FromBasis(const Vec3& right, const Vec3& up, const Vec3& fwd) {
    // Columns of the rotation matrix are right, up, forward.
    float m00 = right.x, m01 = up.x, m02 = fwd.x;
    float m10 = right.y, m11 = up.y, m12 = fwd.y;
    float m20 = right.z, m21 = up.z, m22 = fwd.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}
}  // namespace

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0.0f) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    if (r.SqrLength() < 1e-10f) {
        // Up is parallel to forward: turn from +z onto the direction the shortest way.
        return FromToRotation(Vec3::Forward(), f);
    }
    r = r.Normalized();
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quat::Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * RAD2DEG;
}

Quat Quat::SlerpUnclamped(const Quat& a, const Quat& b, float t) { return QuatArc::Between(a, b).At(t); }

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quat{a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
                a.w + (b.w * s - a.w) * t}
        .Normalized();
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace Engine
