/*
 * Describes a sphere to the physics code through its centre and radius, and reports radius changes
 * so that the shape is rebuilt.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

void SphereCollider::Describe(TypeInfo& t) {
    Collider::Describe(t);
    t.Field("m_center", &SphereCollider::m_center).Field("m_radius", &SphereCollider::m_radius, FieldRange::Positive());
}

void SphereCollider::SetRadius(float radius) {
    // Unlike a mass, a radius of zero is refused.
    CORPS_ASSERT(radius > 0.0f && std::isfinite(radius), "SphereCollider::SetRadius: the radius must be > 0");
    m_radius = radius;
    MarkShapeChanged();
}

// Values are written unscaled, in the object's own space.
void SphereCollider::GetShape(ColliderShape& out) const {
    out.kind = ColliderShape::Kind::Sphere;
    out.center = m_center;
    out.radius = m_radius;
}

}  // namespace Engine
