#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

/// A capsule around `center` along a local axis (`direction` 0 x, 1 y, 2 z); `height` runs
/// from end to end and is at least twice the radius.
class CapsuleCollider final : public Collider {
public:
    Vec3 center() const { return m_center; }
    void SetCenter(const Vec3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);

    void GetShape(ColliderShape& out) const override;
    static void Describe(TypeInfo& t);

private:
    Vec3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace Engine
