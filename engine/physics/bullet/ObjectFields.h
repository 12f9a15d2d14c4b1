#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace Engine {

/// Members of a Bullet collision object, for asking ahead for their memory
/// (__builtin_prefetch wants an address; the library gives only their values). Reached
/// through a class of ours derived from it, which may name its protected members.
struct ObjectFields : btCollisionObject {
    static constexpr btTransform btCollisionObject::*POSE = &ObjectFields::m_worldTransform;
    static constexpr btCollisionShape* btCollisionObject::*SHAPE = &ObjectFields::m_collisionShape;
    static constexpr int btCollisionObject::*ACTIVATION = &ObjectFields::m_activationState1;
    static constexpr int btCollisionObject::*COLLIDE_WITH = &ObjectFields::m_checkCollideWith;
    static constexpr void* btCollisionObject::*USER_POINTER = &ObjectFields::m_userObjectPointer;
    static constexpr int btCollisionObject::*USER_INDEX = &ObjectFields::m_userIndex;
};

}  // namespace Engine
