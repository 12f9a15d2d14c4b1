#pragma once
#include <span>

#include "engine/math/Vec3.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two colliders touch, in world space.
struct ContactPoint {
    Vec3 point;
    /// Unit normal at the point, pointing from the other collider toward the receiving one.
    Vec3 normal;
    /// Distance between the two surfaces at the point; negative while they overlap.
    float separation = 0.0f;
};

/// What a collision enter/exit callback learns about the other collider. Valid only during
/// the call: keep handles, not these pointers.
struct Collision {
    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Rigidbody* rigidbody = nullptr;    ///< the rigid body the other collider moves with; null when static
    /// Where the two touch at the step that began the contact; empty for an exit.
    std::span<const ContactPoint> contacts;
    /// Own body's velocity minus the other's: before the step for an enter, now for an exit.
    Vec3 relativeVelocity;
};

}  // namespace Engine
