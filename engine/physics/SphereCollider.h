#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

/// A sphere around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);

    void GetShape(ColliderShape& out) const override;
    static void Describe(TypeInfo& t);

private:
    Vec3 m_center;
    float m_radius = 0.5f;
};

}  // namespace Engine
