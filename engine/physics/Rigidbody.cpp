/*
 * Connects the Rigidbody component to its body in the physics world. Settings are stored in fields
 * and marked as changed, to be applied by a later Flush. Velocities, forces and impulses go
 * through Body(), which flushes pending changes first and then gives access to the Bullet body.
 * Without a live body, velocities are kept in the component, while forces and impulses are
 * dropped. Moves are only recorded for the next step, and the pose is read from and written to the
 * transform.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateHash.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/PhysicsBody.h"

namespace Engine {

void Rigidbody::Describe(TypeInfo& t) {
    t.Field("m_mass", &Rigidbody::m_mass, FieldRange::NonNegative())
        .Field("m_drag", &Rigidbody::m_drag, FieldRange::NonNegative())
        .Field("m_angularDrag", &Rigidbody::m_angularDrag, FieldRange::NonNegative())
        .Field("m_useGravity", &Rigidbody::m_useGravity)
        .Field("m_isKinematic", &Rigidbody::m_isKinematic)
        .Field("m_freezeRotation", &Rigidbody::m_freezeRotation)
        .Field("m_freezeRotationX", &Rigidbody::m_freezeRotationX)
        .Field("m_freezeRotationY", &Rigidbody::m_freezeRotationY)
        .Field("m_freezeRotationZ", &Rigidbody::m_freezeRotationZ);
}

void Rigidbody::OnEnable() {
    // Without a current world the component stays bodiless.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Leaves the world that made the body, whichever one is current now.
    if (m_body) m_body->world.RemoveBody(*this);
}

PhysicsBody* Rigidbody::Body() const {
    if (!m_body) return nullptr;
    m_body->world.Flush();
    // Tested again after Flush, which may have changed what m_body holds.
    return m_body && m_body->body ? m_body : nullptr;
}

void Rigidbody::MarkChanged() {
    if (m_body) m_body->world.MarkBodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    // Zero passes; negative, infinite and NaN masses do not.
    CORPS_ASSERT(mass >= 0.0f && std::isfinite(mass), "Rigidbody::SetMass: the mass must be a number >= 0");
    m_mass = mass;
    MarkChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    MarkChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    m_useGravity = use;
    MarkChanged();
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
    // The getters combine this flag with each axis flag. Left true, it would keep X and Z locked
    // after a call with (false, true, false).
    m_freezeRotation = false;
    m_freezeRotationX = x;
    m_freezeRotationY = y;
    m_freezeRotationZ = z;
    MarkChanged();
}

void Rigidbody::HashState(StateHash& hash) const {
    // Read without Body(): flushing pending changes here would make a hashed run differ.
    const bool live = m_body && m_body->body;
    hash.Add(live ? FromBt(m_body->body->getLinearVelocity()) : m_velocity);
    hash.Add(live ? FromBt(m_body->body->getAngularVelocity()) : m_angularVelocity);
}

Vec3 Rigidbody::velocity() const {
    PhysicsBody* b = Body();
    return b ? FromBt(b->body->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    CORPS_ASSERT(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z),
                 "Rigidbody::SetVelocity: not a finite vector");
    // Stored before Body(), whose Flush may build the body, and kept if there is none.
    m_velocity = v;
    if (PhysicsBody* b = Body(); b && !b->kinematic()) {
        b->body->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, so it is woken for the new velocity to take
        // effect.
        b->body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    PhysicsBody* b = Body();
    return b ? FromBt(b->body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    // Locked axes stay locked: Bullet's angular factor only scales impulses.
    m_angularVelocity = Vec3::Scale(
        w, Vec3(freezeRotationX() ? 0.0f : 1.0f, freezeRotationY() ? 0.0f : 1.0f, freezeRotationZ() ? 0.0f : 1.0f));
    if (PhysicsBody* b = Body(); b && !b->kinematic()) {
        b->body->setAngularVelocity(ToBt(m_angularVelocity));
        b->body->activate(true);
    }
}

void Rigidbody::AddForce(const Vec3& force) {
    CORPS_ASSERT(std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z),
                 "Rigidbody::AddForce: not a finite vector");
    if (PhysicsBody* b = Body(); b && !b->kinematic()) {
        // Bullet adds up forces until the step, so several calls before it combine.
        b->body->applyCentralForce(ToBt(force));
        b->body->activate(true);
    }
}

void Rigidbody::AddImpulse(const Vec3& impulse) {
    if (PhysicsBody* b = Body(); b && !b->kinematic()) {
        // Changes the velocity at once, so velocity() read right after includes it.
        b->body->applyCentralImpulse(ToBt(impulse));
        b->body->activate(true);
    }
}

void Rigidbody::MovePosition(const Vec3& position) {
    CORPS_ASSERT(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z),
                 "Rigidbody::MovePosition: not a finite position");
    // Position and rotation have separate flags, so either can be moved alone. A second call
    // before the step replaces the first.
    m_hasMovePosition = true;
    m_movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    m_hasMoveRotation = true;
    m_moveRotation = rotation;
}

// These four need no body, so they also work while the component is disabled.
Vec3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(const Vec3& p) { transform().SetPosition(p); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetRotation(const Quat& q) { transform().SetRotation(q); }

}  // namespace Engine
