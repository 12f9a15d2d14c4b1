#include "engine/physics/bullet/CapsuleBoxContact.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <utility>

namespace Engine {

namespace {
// The axis closer to the box than this counts as reaching into it.
constexpr btScalar INSIDE = 1e-4f;
// An end of the axis this close to its nearest point adds no contact of its own.
constexpr btScalar SAME_POINT = 1e-3f;

btVector3 ClampToBox(const btVector3& p, const btVector3& h) {
    return {btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()), btClamped(p.z(), -h.z(), h.z())};
}

/// The squared distance from a + t d to the box.
btScalar DistanceSquared(const btVector3& a, const btVector3& d, const btVector3& h, btScalar t) {
    btScalar sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = btFabs(a[i] + t * d[i]) - h[i];
        if (out > 0.0f) sum += out * out;
    }
    return sum;
}
}  // namespace

btScalar CapsuleBoxContact::NearestOnSegment(const btVector3& a, const btVector3& d, const btVector3& h) {
    // Between the parameters where the segment crosses a face plane, the squared distance
    // is one quadratic (the sum over the axes on which the point lies outside the slab);
    // the least of the pieces' minima is the segment's.
    btScalar cuts[8] = {0.0f, 1.0f};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;
        for (btScalar side : {-1.0f, 1.0f}) {
            const btScalar t = (side * h[i] - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight: an insertion sort
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    btScalar best = 0.0f;
    btScalar bestDistance = DistanceSquared(a, d, h, 0.0f);
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        if (!(t1 > t0)) continue;
        const btScalar mid = 0.5f * (t0 + t1);
        btScalar dd = 0.0f, dc = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const btScalar x = a[i] + mid * d[i];
            if (x > h[i]) {
                dd += d[i] * d[i];
                dc += d[i] * (a[i] - h[i]);
            } else if (x < -h[i]) {
                dd += d[i] * d[i];
                dc += d[i] * (a[i] + h[i]);
            }
        }
        const btScalar t = dd > 0.0f ? btClamped(-dc / dd, t0, t1) : t0;
        const btScalar distance = DistanceSquared(a, d, h, t);
        if (distance < bestDistance) {
            best = t;
            bestDistance = distance;
        }
    }
    return best;
}

CapsuleBoxContact::CapsuleBoxContact(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                                     const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(info, body0, body1), m_manifold(manifold) {
    const btCollisionObject* o0 = body0->getCollisionObject();
    const btCollisionObject* o1 = body1->getCollisionObject();
    if (!m_manifold && m_dispatcher->needsCollision(o0, o1)) {
        m_manifold = m_dispatcher->getNewManifold(o0, o1);
        m_ownManifold = true;
    }
}

CapsuleBoxContact::~CapsuleBoxContact() {
    if (m_ownManifold && m_manifold) m_dispatcher->releaseManifold(m_manifold);
}

void CapsuleBoxContact::AddContact(const btVector3& p, const btVector3& q, btScalar radius, const btTransform& box,
                                   bool boxFirst, btManifoldResult& result) const {
    const btVector3 offset = p - q;
    const btScalar length = offset.length();
    const btScalar gap = length - radius;
    if (gap > m_manifold->getContactBreakingThreshold()) return;
    const btVector3 normal = box.getBasis() * (offset / length);  // from the box toward the capsule
    const btVector3 onBox = box * q;
    // The result takes the second object's point and a normal pointing away from it.
    if (boxFirst)
        result.addContactPoint(-normal, onBox + normal * gap, gap);
    else
        result.addContactPoint(normal, onBox, gap);
}

void CapsuleBoxContact::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         const btDispatcherInfo& /*info*/, btManifoldResult* result) {
    if (!m_manifold) return;
    result->setPersistentManifold(m_manifold);
    const bool boxFirst = body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* capsuleWrap = boxFirst ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = boxFirst ? body0 : body1;
    const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto& box = *static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& tc = capsuleWrap->getWorldTransform();
    const btTransform& tb = boxWrap->getWorldTransform();

    btVector3 half(0.0f, 0.0f, 0.0f);
    half[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 a = tb.invXform(tc(-half));
    const btVector3 d = tb.invXform(tc(half)) - a;
    const btVector3 h = box.getHalfExtentsWithMargin();
    const btScalar t = NearestOnSegment(a, d, h);
    const btVector3 p = a + d * t;
    const btVector3 q = ClampToBox(p, h);
    if ((p - q).length2() > INSIDE * INSIDE) {
        AddContact(p, q, capsule.getRadius(), tb, boxFirst, *result);
        const btScalar length = d.length();
        for (btScalar end : {0.0f, 1.0f}) {
            if (btFabs(end - t) * length < SAME_POINT) continue;
            const btVector3 e = a + d * end;
            const btVector3 qe = ClampToBox(e, h);
            if ((e - qe).length2() > INSIDE * INSIDE) AddContact(e, qe, capsule.getRadius(), tb, boxFirst, *result);
        }
    } else {
        AddDeepContacts(a, d, h, capsule.getRadius(), tb, boxFirst, *result);
    }
    if (m_ownManifold) result->refreshContactPoints();
}

void CapsuleBoxContact::AddDeepContacts(const btVector3& a, const btVector3& d, const btVector3& h, btScalar radius,
                                        const btTransform& box, bool boxFirst, btManifoldResult& result) const {
    // The axis reaches into the box: the capsule leaves it through the face that takes the
    // shortest move (the separating axes of the box's faces), and each end of the axis
    // within reach of that face touches it.
    const btVector3 b = a + d;
    int axis = 0;
    btScalar side = 1.0f;
    btScalar move = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btScalar up = h[i] - (btMin(a[i], b[i]) - radius);    // out through the face at +h
        const btScalar down = (btMax(a[i], b[i]) + radius) + h[i];  // out through the face at -h
        if (up < move) move = up, axis = i, side = 1.0f;
        if (down < move) move = down, axis = i, side = -1.0f;
    }
    btVector3 local(0.0f, 0.0f, 0.0f);
    local[axis] = side;
    const btVector3 normal = box.getBasis() * local;  // from the box toward the capsule
    const btScalar threshold = m_manifold->getContactBreakingThreshold();
    for (const btVector3* end : {&a, &b}) {
        const btScalar gap = side * (*end)[axis] - radius - h[axis];
        if (gap > threshold) continue;
        btVector3 onFace = ClampToBox(*end, h);
        onFace[axis] = side * h[axis];
        const btVector3 onBox = box * onFace;
        if (boxFirst)
            result.addContactPoint(-normal, onBox + normal * gap, gap);
        else
            result.addContactPoint(normal, onBox, gap);
    }
}

void CapsuleBoxContact::getAllContactManifolds(btManifoldArray& out) {
    if (m_manifold && m_ownManifold) out.push_back(m_manifold);
}

btCollisionAlgorithm* CapsuleBoxContact::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxContact));
    return new (memory) CapsuleBoxContact(info.m_manifold, info, body0, body1);
}

void CapsuleBoxContact::Register(btCollisionDispatcher& dispatcher) {
    static CreateFunc s_create;  // holds no state: one serves every dispatcher
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &s_create);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &s_create);
}

}  // namespace Engine
