#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

/// A box of edge lengths `size` around `center`, in the object's local space.
class BoxCollider final : public Collider {
public:
    Vec3 center() const { return m_center; }
    void SetCenter(const Vec3& center);
    Vec3 size() const { return m_size; }
    void SetSize(const Vec3& size);

    void GetShape(ColliderShape& out) const override;
    static void Describe(TypeInfo& t);

private:
    Vec3 m_center;
    Vec3 m_size = Vec3::One();
};

}  // namespace Engine
