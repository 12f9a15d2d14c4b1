#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

class PhysicsBody;
class TypeInfo;

/// A body moved by the physics world. Its colliders are the colliders on its object and
/// below it that no nearer Rigidbody claims. The body and the object's transform stay in
/// sync both ways: after each step the body's pose is written to the transform, and a
/// transform written by code teleports the body before the next step or query.
class Rigidbody final : public Component {
public:
    float mass() const { return m_mass; }
    void SetMass(float mass);
    /// A kinematic body is moved only by code (transform writes or MovePosition); it pushes
    /// dynamic bodies and ignores forces. Switchable at run time.
    bool isKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    /// Linear drag: velocity decays as exp(-drag * t).
    float drag() const { return m_drag; }
    /// Rotation locks about the world axes (all three keep a character upright).
    bool freezeRotationX() const { return m_freezeRotation || m_freezeRotationX; }
    bool freezeRotationY() const { return m_freezeRotation || m_freezeRotationY; }
    bool freezeRotationZ() const { return m_freezeRotation || m_freezeRotationZ; }
    void SetFreezeRotation(bool x, bool y, bool z);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    /// Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    /// A force applied during the next step only.
    void AddForce(const Vec3& force);
    /// An instant change of velocity by impulse / mass (no effect on a kinematic body).
    void AddImpulse(const Vec3& impulse);

    /// Moves the body to `position` at the next step. A kinematic body sweeps there and
    /// pushes what it meets; a dynamic body is placed there and keeps its velocity.
    void MovePosition(const Vec3& position);
    /// Turns the body to `rotation` at the next step (see MovePosition).
    void MoveRotation(const Quat& rotation);

    /// The body's pose: its object's world pose, which the world keeps in sync.
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);

    void OnEnable() override;
    void OnDisable() override;
    /// The velocities (the pose is the transform's).
    void HashState(StateHash& hash) const override;

    static void Describe(TypeInfo& t);

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    /// The live body after pending changes are applied, or null outside a physics world.
    PhysicsBody* Body() const;
    void MarkChanged();

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_freezeRotation = false;
    bool m_freezeRotationX = false;
    bool m_freezeRotationY = false;
    bool m_freezeRotationZ = false;

    // Pending moves, applied and cleared by the next step.
    bool m_hasMovePosition = false;
    bool m_hasMoveRotation = false;
    Vec3 m_movePosition;
    Quat m_moveRotation;
    // Velocities kept while there is no live body (before it is made, after it is removed).
    Vec3 m_velocity;
    Vec3 m_angularVelocity;

    PhysicsBody* m_body = nullptr;
};

}  // namespace Engine
