#pragma once
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

/// Where a ray or a swept shape met a collider.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

/// Scene queries and settings of the running physics world (PhysicsWorld::Current()).
/// Colliders count when their object's layer is in the mask; triggers only when asked.
/// Every query first applies transforms written by code and pending collider changes.
class Physics {
public:
    /// The nearest hit along a ray from origin; false when nothing is hit.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, RaycastHit& hit,
                        bool hitTriggers = false);
    /// Every hit along the ray into `hits` (cleared first), nearest first; returns the count.
    static int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                          std::vector<RaycastHit>& hits, bool hitTriggers = false);
    /// The first hit of a capsule (axis from point1 to point2, radius) swept along direction.
    /// A collider the capsule already overlaps at the start is not reported.
    static bool CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                            float maxDistance, LayerMask mask, RaycastHit& hit, bool hitTriggers = false);
    /// The colliders overlapping a sphere into `out` (cleared first); returns the count.
    static int OverlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out,
                             bool hitTriggers = false);
    /// Stops (or restores) every contact between two colliders, triggers included.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
};

}  // namespace Engine
