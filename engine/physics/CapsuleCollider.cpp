#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

void CapsuleCollider::Describe(TypeInfo& t) {
    Collider::Describe(t);
    t.Field("m_center", &CapsuleCollider::m_center)
        .Field("m_radius", &CapsuleCollider::m_radius, FieldRange::Positive())
        .Field("m_height", &CapsuleCollider::m_height, FieldRange::NonNegative())
        .Field("m_direction", &CapsuleCollider::m_direction, FieldRange::Between(0.0, 2.0));
}

void CapsuleCollider::SetCenter(const Vec3& center) {
    m_center = center;
    MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    CORPS_ASSERT(radius > 0.0f && std::isfinite(radius), "CapsuleCollider::SetRadius: the radius must be > 0");
    m_radius = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    CORPS_ASSERT(height >= 0.0f && std::isfinite(height), "CapsuleCollider::SetHeight: the height must be >= 0");
    m_height = height;
    MarkShapeChanged();
}

void CapsuleCollider::GetShape(ColliderShape& out) const {
    out.kind = ColliderShape::Kind::Capsule;
    out.center = m_center;
    out.radius = m_radius;
    out.height = m_height;
    out.direction = m_direction;
}

}  // namespace Engine
