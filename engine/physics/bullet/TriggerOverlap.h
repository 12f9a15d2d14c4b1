#pragma once
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

#include "engine/physics/bullet/BulletMath.h"

class btCollisionDispatcher;
struct btBroadphasePair;
struct btDispatcherInfo;

namespace Engine {

/// The collision algorithm of a pair in which a trigger takes part. A trigger needs to know
/// only whether it touches, never how deep: instead of Bullet's contact generation (GJK,
/// then EPA for every penetrating pair, and a compound algorithm per body), each part of the
/// pair is tested with GJK alone (or answered without it where TriggerShapeTests or a box's
/// bounds are certain of what GJK would say), and the result is one point in a manifold per touching
/// part (distance <= 0 when overlapping, up to the manifold's breaking distance when just
/// apart), as Bullet's own algorithms would report it. Works on convex shapes and compounds
/// of at most MAX_PARTS convex children; other pairs keep Bullet's algorithms.
class TriggerOverlap final : public btCollisionAlgorithm {
public:
    static constexpr int MAX_PARTS = 8;

    explicit TriggerOverlap(const btCollisionAlgorithmConstructionInfo& info) : btCollisionAlgorithm(info) {}
    ~TriggerOverlap() override;
    TriggerOverlap(const TriggerOverlap&) = delete;
    TriggerOverlap& operator=(const TriggerOverlap&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& out) override;

    /// Whether this algorithm can test a pair of these objects.
    static bool Handles(const btCollisionObject& a, const btCollisionObject& b);
    /// The dispatcher's near callback: trigger pairs get this algorithm, others Bullet's.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    /// Asks for what the near callback will read of the pairs ahead of pairs[i] (of count):
    /// each pair's records are scattered, and waiting for them one after another is most of
    /// a trigger pair's cost. Only a hint: it changes no answer.
    static void PrefetchAhead(const btBroadphasePair* pairs, int count, int i);

private:
    // The fields every step reads come first, so that a pair of one part reads one line of
    // this object (and only while its first manifold is in that line).
    btScalar m_threshold = -1.0f;  // the breaking distance, once the pair was first tested
    // Whether each manifold holds its point, kept here so that a pair apart, the usual case,
    // does not read its manifold (a cold kilobyte) at every step. Only this algorithm adds
    // or clears the points of its manifolds.
    bool m_touching[MAX_PARTS] = {};
    btPersistentManifold* m_manifolds[MAX_PARTS] = {};
};

}  // namespace Engine
