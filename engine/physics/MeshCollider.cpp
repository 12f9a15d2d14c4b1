#include "engine/physics/MeshCollider.h"

#include "engine/core/TypeRegistry.h"

namespace Engine {

void MeshCollider::Describe(TypeInfo& t) {
    Collider::Describe(t);
    t.Field("m_points", &MeshCollider::m_points);
}

void MeshCollider::SetConvexPoints(const std::vector<Vec3>& points) {
    m_points.assign(points.begin(), points.end());
    MarkShapeChanged();
}

void MeshCollider::GetShape(ColliderShape& out) const {
    out.kind = ColliderShape::Kind::ConvexHull;
    out.points = &m_points;
}

}  // namespace Engine
