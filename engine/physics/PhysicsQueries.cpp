// The scene queries of PhysicsWorld and the Physics facade that forwards to them.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/PhysicsBody.h"

namespace Engine {

namespace {
// Longer queries lose float precision; nothing in a level is this far away.
constexpr float MAX_QUERY_DISTANCE = 1e5f;

bool ObjectPasses(const btCollisionObject& o, LayerMask mask, bool hitTriggers) {
    if (const ColliderProxy* c = ColliderOf(o))
        return !c->dead() && (hitTriggers || !c->isTrigger) && mask.Contains(c->layer);
    if (const PhysicsBody* b = BodyOf(o)) return !b->dead() && b->hasSolids();
    return false;
}

/// The collider of a hit on a standalone object or on child `childIndex` of a body.
ColliderProxy* HitCollider(const btCollisionObject& o, int childIndex, LayerMask mask) {
    ColliderProxy* c = ColliderOf(o);
    if (const PhysicsBody* b = BodyOf(o)) c = b->SolidAt(childIndex);
    return c && !c->dead() && mask.Contains(c->layer) ? c : nullptr;
}

int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask m, bool triggers, std::vector<RaycastHit>* all)
        : from(from), to(to), mask(m), hitTriggers(triggers), hits(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPasses(*static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderProxy* c = HitCollider(*r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo), mask);
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        h.point = FromBt(from.lerp(to, r.m_hitFraction));
        h.normal = FromBt(n).Normalized();
        h.distance = (to - from).length() * r.m_hitFraction;
        h.collider = c->collider;
        m_collisionObject = r.m_collisionObject;
        if (hits) {
            hits->push_back(h);
            return m_closestHitFraction;
        }
        best = h;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    btVector3 from, to;
    LayerMask mask;
    bool hitTriggers;
    std::vector<RaycastHit>* hits;
    RaycastHit best;
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(float length, LayerMask m, bool triggers) : length(length), mask(m), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPasses(*static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // A shape the sweep starts inside is not a hit along the way.
        if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        ColliderProxy* c = HitCollider(*r.m_hitCollisionObject, ChildIndexOf(r.m_localShapeInfo), mask);
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best.point = FromBt(r.m_hitPointLocal);
        best.normal = FromBt(n).Normalized();
        best.distance = length * r.m_hitFraction;
        best.collider = c->collider;
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    float length;
    LayerMask mask;
    bool hitTriggers;
    bool found = false;
    RaycastHit best;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& q, LayerMask m, bool triggers, std::vector<Collider*>& out)
        : query(q), mask(m), hitTriggers(triggers), out(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPasses(*static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0.0f;
        bool firstIsQuery = w0->getCollisionObject() == &query;
        const btCollisionObject& other = *(firstIsQuery ? w1 : w0)->getCollisionObject();
        ColliderProxy* c = HitCollider(other, firstIsQuery ? index1 : index0, mask);
        if (c && std::find(out.begin(), out.end(), c->collider) == out.end()) out.push_back(c->collider);
        return 0.0f;
    }

    const btCollisionObject& query;
    LayerMask mask;
    bool hitTriggers;
    std::vector<Collider*>& out;
};

bool PrepareRay(const Vec3& direction, float& maxDistance, Vec3& unit) {
    unit = direction.Normalized();
    if (unit.SqrLength() == 0.0f || !(maxDistance > 0.0f)) return false;
    maxDistance = std::min(maxDistance, MAX_QUERY_DISTANCE);
    return true;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit, bool hitTriggers) {
    Vec3 unit;
    if (!PrepareRay(direction, maxDistance, unit)) return false;
    SyncForQuery();
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
    RayCallback cb(from, to, mask, hitTriggers, nullptr);
    m_scene->world().rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit = cb.best;
    return true;
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                             std::vector<RaycastHit>& hits, bool hitTriggers) {
    hits.clear();
    Vec3 unit;
    if (!PrepareRay(direction, maxDistance, unit)) return 0;
    SyncForQuery();
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
    RayCallback cb(from, to, mask, hitTriggers, &hits);
    m_scene->world().rayTest(from, to, cb);
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                               float maxDistance, LayerMask mask, RaycastHit& hit, bool hitTriggers) {
    Vec3 unit;
    if (!PrepareRay(direction, maxDistance, unit) || !(radius > 0.0f)) return false;
    SyncForQuery();
    Vec3 axis = point2 - point1;
    float length = axis.Length();
    btQuaternion turn =
        length > 1e-6f ? shortestArcQuat(btVector3(0, 1, 0), ToBt(axis / length)) : btQuaternion::getIdentity();
    btCapsuleShape capsule(radius, length);
    btVector3 center = ToBt((point1 + point2) * 0.5f);
    btTransform from(turn, center), to(turn, center + ToBt(unit * maxDistance));
    SweepCallback cb(maxDistance, mask, hitTriggers);
    m_scene->world().convexSweepTest(&capsule, from, to, cb);
    if (!cb.found) return false;
    hit = cb.best;
    return true;
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out,
                                bool hitTriggers) {
    out.clear();
    if (!(radius > 0.0f)) return 0;
    SyncForQuery();
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(query, mask, hitTriggers, out);
    m_scene->world().contactTest(&query, cb);
    return static_cast<int>(out.size());
}

// --- the facade ---------------------------------------------------------------------------

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, RaycastHit& hit,
                      bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, mask, hit, hitTriggers);
}

int Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                        std::vector<RaycastHit>& hits, bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) {
        hits.clear();
        return 0;
    }
    return w->RaycastAll(origin, direction, maxDistance, mask, hits, hitTriggers);
}

bool Physics::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                          float maxDistance, LayerMask mask, RaycastHit& hit, bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->CapsuleCast(point1, point2, radius, direction, maxDistance, mask, hit, hitTriggers);
}

int Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out,
                           bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) {
        out.clear();
        return 0;
    }
    return w->OverlapSphere(center, radius, mask, out, hitTriggers);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreCollision(a, b, ignore);
}

}  // namespace Engine
