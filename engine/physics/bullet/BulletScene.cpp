#include "engine/physics/bullet/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <LinearMath/btPoolAllocator.h>

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/physics/PhysicsAllocations.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/CapsuleBoxContact.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/PhysicsBody.h"
#include "engine/physics/bullet/TriggerOverlap.h"

namespace Engine {

namespace {
// Every object has the same group and mask: PairFilter alone decides.
constexpr int GROUP = 1;
constexpr int MASK = -1;
constexpr btScalar BROADPHASE_MARGIN = 0.2f;

/// The body an object moves with: itself, or the owner of an attached trigger.
const PhysicsBody* MovingBodyOf(const btCollisionObject& o) {
    if (const PhysicsBody* b = BodyOf(o)) return b;
    if (const ColliderProxy* c = ColliderOf(o)) return c->owner;
    return nullptr;
}

bool ChildShapesTouch(const btCollisionShape* a, const btCollisionShape* b) { return ShouldTouch(*a, *b); }
}  // namespace

namespace {
bool ProxiesTouch(const ColliderProxy& a, const ColliderProxy& b) {
    if (a.dead() || b.dead()) return false;
    return a.world.settings().LayersCollide(a.layer, b.layer) && !a.world.IsPairIgnored(a.colliderId, b.colliderId);
}

/// Whether some solid of a body may touch a collider (or some solid of another body).
bool AnySolidTouches(const PhysicsBody& body, const ColliderProxy* other, const PhysicsBody* otherBody) {
    for (const ColliderProxy* s : body.solids) {
        if (other) {
            if (ProxiesTouch(*s, *other)) return true;
        } else {
            for (const ColliderProxy* t : otherBody->solids)
                if (ProxiesTouch(*s, *t)) return true;
        }
    }
    return false;
}
}  // namespace

bool ShouldTouch(const btCollisionShape& a, const btCollisionShape& b) {
    const ColliderProxy* pa = ColliderOf(a);
    const ColliderProxy* pb = ColliderOf(b);
    // A shape of no collider is a query's probe (a body's placeholder never pairs).
    if (!pa || !pb) return true;
    return ProxiesTouch(*pa, *pb);
}

bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) {
    const PhysicsBody* bodyA = MovingBodyOf(a);
    const PhysicsBody* bodyB = MovingBodyOf(b);
    if (!bodyA && !bodyB) return false;  // two static colliders
    if (bodyA == bodyB) return false;    // parts of one body
    const ColliderProxy* ca = ColliderOf(a);
    const ColliderProxy* cb = ColliderOf(b);
    if ((BodyOf(a) && !BodyOf(a)->hasSolids()) || (BodyOf(b) && !BodyOf(b)->hasSolids())) return false;
    bool trigger = (ca && ca->isTrigger) || (cb && cb->isTrigger);
    // Solid contacts need something that moves by physics; triggers see any moving body.
    if (!trigger && !((bodyA && !bodyA->kinematic()) || (bodyB && !bodyB->kinematic()))) return false;
    if (ca && cb) return ProxiesTouch(*ca, *cb);
    // A body's compound children are filtered again one by one when the pair is processed;
    // a pair none of whose children may touch is not formed at all (no collision algorithm,
    // no narrow phase). Layer and ignore changes re-form the pairs of what changed.
    const PhysicsBody* compoundA = BodyOf(a);
    const PhysicsBody* compoundB = BodyOf(b);
    if (compoundA && (cb || compoundB)) return AnySolidTouches(*compoundA, cb, compoundB);
    if (compoundB && ca) return AnySolidTouches(*compoundB, ca, nullptr);
    return true;
}

struct BulletScene::PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return ShouldPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                          *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

/// Bullet's hashed pair cache, asked the pair filter only for a pair it does not hold yet.
/// The broadphase offers every pair its moving objects overlap at every step, most of them
/// pairs it already holds; the filter's answer is read only when a pair forms (a held pair
/// stays until its bounds part, whatever the filter would say now), so a held pair is
/// returned as it is, without the filter.
struct BulletScene::PairCache final : btHashedOverlappingPairCache {
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
        if (btBroadphasePair* held = findPair(p0, p1)) return held;
        return btHashedOverlappingPairCache::addOverlappingPair(p0, p1);
    }

    /// Bullet's own walk over the pairs (the same order, the same removals), asking ahead
    /// for what the near callback will read of the pairs that follow when there are many.
    /// A few hundred pairs' records mostly stay in cache from one step to the next, and
    /// asking for them would cost more than it saves.
    using btHashedOverlappingPairCache::processAllOverlappingPairs;
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher) override {
        constexpr int MANY = 1000;
        btBroadphasePairArray& pairs = getOverlappingPairArray();
        const bool prefetch = pairs.size() >= MANY;
        for (int i = 0; i < pairs.size();) {
            if (prefetch) TriggerOverlap::PrefetchAhead(&pairs[0], pairs.size(), i);
            btBroadphasePair& pair = pairs[i];
            if (callback->processOverlap(pair))
                removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
            else
                ++i;
        }
    }
};

BulletScene::BulletScene()
    : m_allocatorReady((PhysicsAllocations::Install(), PhysicsAllocations::Reserve(), true)),
      m_config(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_config.get())),
      m_pairs(std::make_unique<PairCache>()),
      m_broadphase(std::make_unique<btDbvtBroadphase>(m_pairs.get())),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_world(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                        m_config.get())),
      m_filter(std::make_unique<PairFilter>()) {
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    // A moving object's box in the broadphase is kept this much wider than its shape's, so
    // that a character walking or a crowd pressing moves it (taking it out of the tree and
    // pairing it again) every few steps rather than at each one. Bullet's own is 0.05.
    gDbvtMargin = BROADPHASE_MARGIN;
    // Only moving objects' bounds are refreshed; a static collider moved by code is woken
    // for the step that follows (PhysicsWorld::ApplyPoses).
    m_world->setForceUpdateAllAabbs(false);
    m_dispatcher->setNearCallback(&TriggerOverlap::NearCallback);
    CapsuleBoxContact::Register(*m_dispatcher);
    // Our algorithms take blocks of the dispatcher's pool, which never checks a request's size.
    CORPS_ASSERT(static_cast<size_t>(m_config->getCollisionAlgorithmPool()->getElementSize()) >=
                     std::max(sizeof(TriggerOverlap), sizeof(CapsuleBoxContact)),
                 "a collision algorithm of ours is larger than the physics library's pool blocks");
    gCompoundChildShapePairCallback = &ChildShapesTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesTouch;
}

BulletScene::~BulletScene() = default;

void BulletScene::AddBody(btRigidBody& body) { m_world->addRigidBody(&body, GROUP, MASK); }
void BulletScene::RemoveBody(btRigidBody& body) { m_world->removeRigidBody(&body); }
void BulletScene::AddObject(btCollisionObject& object) { m_world->addCollisionObject(&object, GROUP, MASK); }
void BulletScene::RemoveObject(btCollisionObject& object) { m_world->removeCollisionObject(&object); }

void BulletScene::CleanPairs(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher.get());
}

}  // namespace Engine
