#include "engine/physics/bullet/TriggerOverlap.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/core/Assert.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/ObjectFields.h"
#include "engine/physics/bullet/TriggerShapeTests.h"

namespace Engine {

namespace {
// A trigger's collision object is made without contact response (PhysicsWorld::Attach) and
// no other object is; a collider that stops or starts being a trigger gets a new object.
bool IsTrigger(const btCollisionObject& o) {
    const bool trigger = (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    CORPS_ASSERT(trigger == (ColliderOf(o) && ColliderOf(o)->isTrigger), "a trigger's object lost its flag");
    return trigger;
}

void PrefetchBytes(const void* p, size_t size) {
    __builtin_prefetch(p);
    __builtin_prefetch(static_cast<const char*>(p) + size - 1);
}

const btCollisionObject& ObjectOf(const btBroadphaseProxy* p) {
    return *static_cast<const btCollisionObject*>(p->m_clientObject);
}

bool Testable(const btCollisionShape& s) {
    if (s.isConvex()) return true;
    if (!s.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(s);
    if (compound.getNumChildShapes() > TriggerOverlap::MAX_PARTS) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (!compound.getChildShape(i)->isConvex()) return false;
    return true;
}

constexpr btScalar OVERLAP = -1.0f;  // the distance reported for an overlap (its depth is never needed)

/// A quick answer for a box and another convex shape, in the box's frame, where one exists:
/// OVERLAP when the other's centre lies in the box, a distance above `threshold` when the
/// other's bounds in that frame stay further than that from the box; 0 when undecided.
btScalar BoxQuickTest(const btBoxShape& box, const btConvexShape& other, const btTransform& local, btScalar threshold) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3& c = local.getOrigin();
    if (btFabs(c.x()) <= half.x() && btFabs(c.y()) <= half.y() && btFabs(c.z()) <= half.z()) return OVERLAP;
    btVector3 lo, hi;
    other.getAabb(local, lo, hi);
    const btScalar far = threshold * 2.0f + 1.0f;
    for (int i = 0; i < 3; ++i)
        if (lo[i] > half[i] + threshold || hi[i] < -half[i] - threshold) return far;
    return 0.0f;
}

/// The answers of TriggerShapeTests for two boxes or a box and a capsule, in the terms of
/// BoxQuickTest (and with its pose of the other in the box's frame).
btScalar ShapeQuickTest(const btBoxShape& box, const btConvexShape& other, const btTransform& local,
                        btScalar threshold) {
    using namespace TriggerShapeTests;
    Answer answer = Answer::Unsure;
    if (other.getShapeType() == BOX_SHAPE_PROXYTYPE)
        answer = BoxBox(box, static_cast<const btBoxShape&>(other), local, threshold);
    else if (other.getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
        answer = BoxCapsule(box, static_cast<const btCapsuleShape&>(other), local);
    if (answer == Answer::Overlap) return OVERLAP;
    if (answer == Answer::Far) return threshold * 2.0f + 1.0f;
    return 0.0f;
}

bool BoundsOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb) {
    btVector3 minA, maxA, minB, maxB;
    a.getAabb(ta, minA, maxA);
    b.getAabb(tb, minB, maxB);
    return TestAabbAgainstAabb2(minA, maxA, minB, maxB);
}

/// Distance between two convex shapes, margins included; OVERLAP when they overlap.
btScalar ConvexDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                        btScalar threshold, btVector3& onA, btVector3& onB) {
    btScalar quick = 0.0f;
    // The quick tests work in the frame of a box of the pair (the first one's when both are).
    const bool boxA = a.getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (boxA || b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto& box = static_cast<const btBoxShape&>(boxA ? a : b);
        const btConvexShape& other = boxA ? b : a;
        const btTransform local = boxA ? ta.inverseTimes(tb) : tb.inverseTimes(ta);
        quick = BoxQuickTest(box, other, local, threshold);
        if (quick == 0.0f) quick = ShapeQuickTest(box, other, local, threshold);
    }
    if (quick != 0.0f) {
        onA = ta.getOrigin();
        onB = tb.getOrigin();
        return quick;
    }
    btGjkEpaSolver2::sResults r;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    // Distance works on the shapes without their margins.
    if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) {
        onA = ta.getOrigin();
        onB = tb.getOrigin();
        return OVERLAP;
    }
    btScalar d = r.distance - a.getMargin() - b.getMargin();
    onA = r.witnesses[0] + r.normal * a.getMargin();
    onB = r.witnesses[1] - r.normal * b.getMargin();
    return d;
}
}  // namespace

TriggerOverlap::~TriggerOverlap() {
    for (btPersistentManifold* m : m_manifolds)
        if (m) m_dispatcher->releaseManifold(m);
}

bool TriggerOverlap::Handles(const btCollisionObject& a, const btCollisionObject& b) {
    if (!IsTrigger(a) && !IsTrigger(b)) return false;
    const btCollisionShape& sa = *a.getCollisionShape();
    const btCollisionShape& sb = *b.getCollisionShape();
    // Parts come from one side: a trigger always stands alone, so at most one is a compound.
    if (sa.isCompound() && sb.isCompound()) return false;
    return Testable(sa) && Testable(sb);
}

void TriggerOverlap::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                      const btDispatcherInfo& /*info*/, btManifoldResult* /*result*/) {
    const btCollisionObject* o0 = body0->getCollisionObject();
    const btCollisionObject* o1 = body1->getCollisionObject();
    const btCollisionShape* s0 = o0->getCollisionShape();
    const btCollisionShape* s1 = o1->getCollisionShape();
    const btTransform& t0 = o0->getWorldTransform();
    const btTransform& t1 = o1->getWorldTransform();
    // As Bullet's manifolds: the breaking distance scales with the shapes' size, taken when
    // the pair forms.
    if (m_threshold < 0.0f)
        m_threshold = btMin(s0->getContactBreakingThreshold(gContactBreakingThreshold),
                            s1->getContactBreakingThreshold(gContactBreakingThreshold));
    const btScalar threshold = m_threshold;

    const bool compound0 = s0->isCompound();
    const btCollisionShape* whole = compound0 ? s0 : s1;
    const int parts =
        whole->isCompound() ? btMin(static_cast<const btCompoundShape*>(whole)->getNumChildShapes(), MAX_PARTS) : 1;
    for (int k = 0; k < parts; ++k) {
        const btCollisionShape* a = s0;
        const btCollisionShape* b = s1;
        btTransform ta = t0, tb = t1;
        int index0 = -1, index1 = -1;
        if (whole->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(whole);
            const btCollisionShape* child = compound->getChildShape(k);
            btTransform tc = (compound0 ? t0 : t1) * compound->getChildTransform(k);
            if (compound0) {
                a = child;
                ta = tc;
                index0 = k;
            } else {
                b = child;
                tb = tc;
                index1 = k;
            }
        }
        btPersistentManifold*& m = m_manifolds[k];
        btScalar d = BT_LARGE_FLOAT;
        btVector3 onA, onB;
        // A compound's part whose box leaves the other's loses its contact, as in Bullet's
        // compound algorithm; so does a part that may not touch the other.
        if (ShouldTouch(*a, *b) && (!whole->isCompound() || BoundsOverlap(*a, ta, *b, tb)))
            d = ConvexDistance(*static_cast<const btConvexShape*>(a), ta, *static_cast<const btConvexShape*>(b), tb,
                               threshold, onA, onB);
        bool& touching = m_touching[k];
        if (d > threshold) {
            if (touching) m->clearManifold();
            touching = false;
            continue;
        }
        if (!m) m = m_dispatcher->getNewManifold(o0, o1);
        if (touching) {
            // The part's point again: only its distance and where it lies are read (a
            // trigger's contacts are never solved), so it is moved in place.
            btManifoldPoint& point = m->getContactPoint(0);
            point.m_distance1 = d;
            point.m_positionWorldOnA = onA;
            point.m_positionWorldOnB = onB;
            continue;
        }
        m->clearManifold();
        btVector3 normal = onA - onB;  // from the second object toward the first
        normal = normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized();
        btManifoldPoint point(t0.invXform(onA), t1.invXform(onB), normal, d);
        point.m_positionWorldOnA = onA;
        point.m_positionWorldOnB = onB;
        point.m_index0 = index0;
        point.m_index1 = index1;
        m->addManifoldPoint(point);
        touching = true;
    }
}

void TriggerOverlap::getAllContactManifolds(btManifoldArray& out) {
    for (btPersistentManifold* m : m_manifolds)
        if (m) out.push_back(m);
}

void TriggerOverlap::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!Handles(*o0, *o1)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!dispatcher.needsCollision(o0, o1)) return;
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm) {
        btCollisionAlgorithmConstructionInfo ci(&dispatcher, 0);
        pair.m_algorithm = new (dispatcher.allocateCollisionAlgorithm(sizeof(TriggerOverlap))) TriggerOverlap(ci);
    }
    btManifoldResult result(&w0, &w1);
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

// Each pair's records come in a chain (pair, proxies, objects, shapes, colliders), so they
// are asked for in stages, each for a pair nearer than the last, whose earlier links have
// arrived by then. A pair of two sleeping objects is not tested: of it only what tells so
// is asked for (most of a level's static pairs are such).
void TriggerOverlap::PrefetchAhead(const btBroadphasePair* pairs, int count, int i) {
    constexpr int PROXIES = 12, OBJECTS = 8, SHAPES = 4, COLLIDERS = 2;
    if (i + PROXIES < count) {
        __builtin_prefetch(pairs[i + PROXIES].m_pProxy0);
        __builtin_prefetch(pairs[i + PROXIES].m_pProxy1);
    }
    if (i + OBJECTS < count) {
        // What Handles and the dispatcher's needsCollision read: the shape, the flags and the
        // activation state (from SHAPE to ACTIVATION), and the collide-with switch.
        for (const btBroadphaseProxy* proxy : {pairs[i + OBJECTS].m_pProxy0, pairs[i + OBJECTS].m_pProxy1}) {
            const btCollisionObject& o = ObjectOf(proxy);
            __builtin_prefetch(&(o.*ObjectFields::SHAPE));
            __builtin_prefetch(&(o.*ObjectFields::ACTIVATION));
            __builtin_prefetch(&(o.*ObjectFields::COLLIDE_WITH));
        }
    }
    if (i + SHAPES < count) {
        const btBroadphasePair& p = pairs[i + SHAPES];
        const btCollisionObject& o0 = ObjectOf(p.m_pProxy0);
        const btCollisionObject& o1 = ObjectOf(p.m_pProxy1);
        if (o0.isActive() || o1.isActive()) {
            for (const btCollisionObject* o : {&o0, &o1}) {
                PrefetchBytes(&(o->*ObjectFields::POSE), sizeof(btTransform));
                PrefetchBytes(o->getCollisionShape(), sizeof(btBoxShape));
            }
            if (p.m_algorithm) PrefetchBytes(p.m_algorithm, sizeof(TriggerOverlap));
        }
    }
    if (i + COLLIDERS < count) {
        // The colliders of a trigger pair's shapes, for ShouldTouch.
        const btCollisionObject& o0 = ObjectOf(pairs[i + COLLIDERS].m_pProxy0);
        const btCollisionObject& o1 = ObjectOf(pairs[i + COLLIDERS].m_pProxy1);
        if ((o0.isActive() || o1.isActive()) && (IsTrigger(o0) || IsTrigger(o1))) {
            __builtin_prefetch(o0.getCollisionShape()->getUserPointer());
            __builtin_prefetch(o1.getCollisionShape()->getUserPointer());
        }
    }
}

}  // namespace Engine
