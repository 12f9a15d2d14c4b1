#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/bullet/BulletMath.h"

namespace Engine {

class ColliderProxy;
class PhysicsWorld;
class Rigidbody;

/// The physics world's record of one enabled Rigidbody: a Bullet rigid body whose shape is
/// the compound of its solid colliders (child i is solids[i]), or that one solid's own shape
/// when it is the only one and sits on the body's object, plus the triggers that
/// follow it as collision objects of their own. The body's frame is its object's world
/// pose moved to the centre of mass of the solid shapes.
class PhysicsBody {
public:
    PhysicsBody(PhysicsWorld& world, Rigidbody& rb);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    bool dead() const { return rigidbody == nullptr; }
    bool kinematic() const { return m_kinematic; }
    bool hasSolids() const { return !solids.empty(); }

    /// Rebuilds the compound from `solids`, the centre of mass, the mass properties, and
    /// places the body at its object's pose (re-entering the Bullet world).
    void Rebuild();
    /// Applies mass, kinematic flag, gravity, drag and rotation locks from the component.
    void ApplySettings();
    /// Re-enters the Bullet world so that its contact pairs are filtered again.
    void Refilter();
    /// Teleports the body to its object's pose without giving it any velocity.
    void TeleportToTransform();
    /// Applies the component's pending MovePosition/MoveRotation; true when it had one.
    bool ApplyPendingMove();
    /// Writes the body's pose to its object's transform.
    void WriteToTransform();
    /// Re-reads the pose of child colliders that moved relative to the body.
    void UpdateChildPoses();
    /// Places the triggers that follow this body.
    void PlaceTriggers();
    /// The solid collider a contact or hit names by its compound child index (-1 when the
    /// body has taken its one solid's shape), or null.
    ColliderProxy* SolidAt(int childIndex) const;
    /// Gives the body back its compound before its one solid's shape goes away.
    void DropSolidShape();

    PhysicsWorld& world;
    Rigidbody* rigidbody;  // null once the component left the world
    ObjectId id;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> solids;
    std::vector<ColliderProxy*> triggers;
    Vec3 com;                    // centre of mass in the object's frame (world units)
    Vec3 velocityBeforeStep;     // for the relative velocity of contacts that begin
    uint32_t changeCount = ~0u;  // of the transform when the body last matched it
    uint32_t revision = 0;       // bumps at every rebuild (joints re-anchor)
    int depth = 0;
    bool isNew = true;
    bool structureDirty = true;
    bool settingsDirty = true;
    bool refilter = false;
    bool movedThisStep = false;

private:
    btTransform PoseFromObject(const Vec3& position, const Quat& rotation) const;
    void SetMassProperties();

    btVector3 m_inertia{1, 1, 1};
    bool m_kinematic = false;
    bool m_inScene = false;
    bool m_direct = false;               // the body's shape is solids[0]'s, its frame that solid's
    static btSphereShape s_placeholder;  // the shape of a body with no solid collider
};

}  // namespace Engine
