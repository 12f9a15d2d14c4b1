#pragma once
#include "engine/math/Quat.h"

namespace Engine {

/// The shorter way round from one rotation to another, set up once so that each point
/// along it costs only the blend: a clip's key segment is sampled every frame while its
/// ends never change. At(t) gives the very bits Quat::SlerpUnclamped(from, to, t) gives
/// (SlerpUnclamped is built on it).
struct QuatArc {
    Quat from;
    Quat to;                ///< the end rotation, negated when that is the nearer way round
    float theta = 0.0f;     ///< half the turn between the ends, radians
    float sinTheta = 0.0f;  ///< sin(theta)
    bool linear = true;     ///< the ends are nearly the same: blended linearly

    static QuatArc Between(const Quat& a, const Quat& b);
    /// The rotation at t along the arc (0 is from, 1 is to; not clamped).
    Quat At(float t) const;
};

}  // namespace Engine
