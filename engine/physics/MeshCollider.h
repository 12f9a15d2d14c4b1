#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

/// The convex hull of a set of points in the object's local space (a run-time mesh's
/// vertices). Assigning the points again rebuilds the hull before the next step.
class MeshCollider final : public Collider {
public:
    const std::vector<Vec3>& points() const { return m_points; }
    /// Copies the points (reusing this collider's storage) and rebuilds the hull.
    void SetConvexPoints(const std::vector<Vec3>& points);

    void GetShape(ColliderShape& out) const override;
    static void Describe(TypeInfo& t);

private:
    std::vector<Vec3> m_points;
};

}  // namespace Engine
