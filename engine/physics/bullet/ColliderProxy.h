#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/physics/bullet/BulletMath.h"

namespace Engine {

class Collider;
class PhysicsBody;
class PhysicsWorld;

/// The physics world's record of one enabled collider: its Bullet shape (the collider's
/// shape with the object's lossy scale baked in) and, unless it is a solid child of a
/// body's compound, a collision object of its own (a static collider, or a trigger that
/// follows its body).
class ColliderProxy {
public:
    ColliderProxy(PhysicsWorld& world, Collider& collider);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    bool dead() const { return collider == nullptr; }
    /// Rebuilds the shape from the collider's settings and its object's scale.
    void BuildShape();
    /// The shape's pose in the world, from the collider's transform.
    btTransform WorldPose() const;
    /// The shape's pose relative to the pose of an object (position in world units).
    btTransform PoseRelativeTo(const Vec3& objectPosition, const Quat& objectRotation) const;

    PhysicsWorld& world;
    Collider* collider;  // null once the collider left the world
    ObjectId colliderId;
    // With the three above, what a trigger pair reads at every step (ShouldTouch), kept close.
    int layer = 0;
    bool isTrigger = false;
    std::unique_ptr<btCollisionShape> shape;  // null for an empty hull
    std::unique_ptr<btCollisionObject> object;
    PhysicsBody* owner = nullptr;
    btTransform local = btTransform::getIdentity();  // pose in the owner's body frame
    float volume = 0.0f;                             // of the scaled shape, for the centre of mass
    bool onOwnerObject = false;                      // the collider sits on its body's own object
    bool shapeDirty = true;
    bool ownerDirty = true;
    bool poseDirty = true;
    bool refilter = false;
    uint32_t changeCount = ~0u;  // of the transform when last read
    Vec3 scale;                  // lossy scale the shape was built with
};

}  // namespace Engine
