#pragma once
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include "engine/physics/bullet/BulletMath.h"

class btCollisionDispatcher;

namespace Engine {

/// The contacts of a capsule and a box, solved in closed form. A capsule is a segment with a
/// radius: the point of the segment nearest to the box (an exact minimum, piece by piece of
/// the segment between the box's face planes) gives the contact, and each end of the segment
/// within the breaking distance gives one more, so that a capsule lying along a face rests
/// on two points. When the segment itself reaches into the box (a light body pushed into a
/// heavy one), the capsule leaves through the box face that takes the shortest move. Every
/// character standing on the ground or against a wall is such a pair.
class CapsuleBoxContact final : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxContact(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                      const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
    ~CapsuleBoxContact() override;
    CapsuleBoxContact(const CapsuleBoxContact&) = delete;
    CapsuleBoxContact& operator=(const CapsuleBoxContact&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& out) override;

    /// Makes the dispatcher give capsule-box pairs (either way round) this algorithm.
    static void Register(btCollisionDispatcher& dispatcher);

    /// The parameter t in [0, 1] of the point a + t d nearest to the box of half extents h
    /// centred at the origin (the first such point when several are as near).
    static btScalar NearestOnSegment(const btVector3& a, const btVector3& d, const btVector3& h);

private:
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

    /// Adds the contact of the capsule's axis point p and its nearest box point q (both in
    /// the box's frame) when they lie within the breaking distance.
    void AddContact(const btVector3& p, const btVector3& q, btScalar radius, const btTransform& box, bool boxFirst,
                    btManifoldResult& result) const;
    /// Adds the contacts of a capsule whose axis a + t d reaches into the box of half
    /// extents h (both in the box's frame).
    void AddDeepContacts(const btVector3& a, const btVector3& d, const btVector3& h, btScalar radius,
                         const btTransform& box, bool boxFirst, btManifoldResult& result) const;

    btPersistentManifold* m_manifold;
    bool m_ownManifold = false;
};

}  // namespace Engine
