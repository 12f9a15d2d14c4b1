#include "engine/physics/bullet/TriggerShapeTests.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace Engine::TriggerShapeTests {

namespace {
/// Distance from a point to a box core of these half extents, centred at the origin.
btScalar PointBoxDistance(const btVector3& p, const btVector3& half) {
    btVector3 outside(btMax(btFabs(p.x()) - half.x(), btScalar(0)), btMax(btFabs(p.y()) - half.y(), btScalar(0)),
                      btMax(btFabs(p.z()) - half.z(), btScalar(0)));
    return outside.length();
}
}  // namespace

Answer BoxBox(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb,
              btScalar threshold) {
    return BoxBox(a, b, ta.inverseTimes(tb), threshold);
}

Answer BoxBox(const btBoxShape& a, const btBoxShape& b, const btTransform& bInA, btScalar threshold) {
    const btVector3 ha = a.getHalfExtentsWithoutMargin();
    const btVector3 hb = b.getHalfExtentsWithoutMargin();
    // Beyond this gap between the cores (on a unit axis, or less on a shorter one) GJK's
    // distance less the margins is surely above the threshold.
    const btScalar farGap = threshold + a.getMargin() + b.getMargin() + SAFETY;
    const btMatrix3x3& r = bInA.getBasis();  // r[i][j]: A's axis i on B's axis j
    const btVector3& t = bInA.getOrigin();
    btScalar absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = btFabs(r[i][j]);

    // Over every axis tested: the least overlap of the cores' projections (negative: a gap),
    // per unit of length along the axis. A cross axis shorter than MIN_LENGTH is left
    // unscaled (dividing would magnify the rounding): it is shorter than a unit, so its gap or
    // overlap is at most the true one, and the answers stay on the safe side.
    constexpr btScalar MIN_LENGTH = 0.01f;
    btScalar least = BT_LARGE_FLOAT;
    auto axis = [&](btScalar distance, btScalar reach, btScalar length) {
        btScalar overlap = reach - btFabs(distance);
        if (length >= MIN_LENGTH) overlap /= length;
        least = btMin(least, overlap);
        return -overlap > farGap;
    };
    for (int i = 0; i < 3; ++i)
        if (axis(t[i], ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2], 1.0f)) return Answer::Far;
    for (int j = 0; j < 3; ++j) {
        btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (axis(d, ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j], 1.0f)) return Answer::Far;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Parallel edges give a zero axis, which separates nothing the face axes do not.
            if (absR[i1][j] == 0.0f && absR[i2][j] == 0.0f) continue;
            btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            btScalar reach = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            if (axis(d, reach, btSqrt(r[i1][j] * r[i1][j] + r[i2][j] * r[i2][j]))) return Answer::Far;
        }
    }
    // The cores overlap on every axis: they intersect, which GJK reports as an overlap.
    return least > SAFETY ? Answer::Overlap : Answer::Unsure;
}

Answer BoxCapsule(const btBoxShape& box, const btTransform& tBox, const btCapsuleShape& capsule,
                  const btTransform& tCapsule) {
    return BoxCapsule(box, capsule, tBox.inverseTimes(tCapsule));
}

Answer BoxCapsule(const btBoxShape& box, const btCapsuleShape& capsule, const btTransform& rel) {
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    btVector3 up(0, 0, 0);
    up[capsule.getUpAxis()] = capsule.getHalfHeight();
    // The capsule's core is the segment between its caps' centres, its margin the radius.
    const btVector3 p0 = rel(up), p1 = rel(-up);
    const btVector3 along = p1 - p0;
    const btScalar length2 = along.length2();
    btScalar s = length2 > 0.0f ? btClamped(-p0.dot(along) / length2, btScalar(0), btScalar(1)) : 0.0f;
    const btScalar reach = capsule.getMargin() + box.getMargin() - SAFETY;
    for (const btVector3& p : {p0 + along * s, p0, p1, (p0 + p1) * 0.5f})
        if (PointBoxDistance(p, half) < reach) return Answer::Overlap;
    return Answer::Unsure;
}

}  // namespace Engine::TriggerShapeTests
