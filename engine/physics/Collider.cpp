#include "engine/physics/Collider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/PhysicsBody.h"

namespace Engine {

void Collider::Describe(TypeInfo& t) { t.Field("m_isTrigger", &Collider::m_isTrigger); }

void Collider::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    MarkShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (m_proxy) {
        m_proxy->world.Flush();
        if (m_proxy && m_proxy->owner && !m_proxy->owner->dead()) return m_proxy->owner->rigidbody;
        if (m_proxy) return nullptr;
    }
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (m_proxy) m_proxy->world.RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->ForgetCollider(*this);
}

void Collider::MarkShapeChanged() {
    if (m_proxy) m_proxy->world.MarkColliderChanged(*this);
}

}  // namespace Engine
