#pragma once
// Conversions between the engine's maths and Bullet's; only engine/physics includes this.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

/// What a Bullet collision object stands for, kept in its user index.
enum class ActorKind : int { None = 0, Body = 1, Collider = 2 };

class PhysicsBody;
class ColliderProxy;

inline ActorKind KindOf(const btCollisionObject& o) { return static_cast<ActorKind>(o.getUserIndex()); }
inline PhysicsBody* BodyOf(const btCollisionObject& o) {
    return KindOf(o) == ActorKind::Body ? static_cast<PhysicsBody*>(o.getUserPointer()) : nullptr;
}
inline ColliderProxy* ColliderOf(const btCollisionObject& o) {
    return KindOf(o) == ActorKind::Collider ? static_cast<ColliderProxy*>(o.getUserPointer()) : nullptr;
}
/// The collider a shape was built for (compound children and standalone shapes), or null.
inline ColliderProxy* ColliderOf(const btCollisionShape& s) { return static_cast<ColliderProxy*>(s.getUserPointer()); }

}  // namespace Engine
