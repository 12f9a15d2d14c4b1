#pragma once
#include <memory>

#include "engine/physics/bullet/BulletMath.h"

namespace Engine {

/// Bullet's world and its parts, with the engine's pair filter installed: which collision
/// objects may form contact pairs is decided by PairFilter (layers, ignored pairs, body
/// kinds), never by Bullet's group and mask bits.
class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *m_world; }
    const btDiscreteDynamicsWorld& world() const { return *m_world; }
    btCollisionDispatcher& dispatcher() { return *m_dispatcher; }

    void AddBody(btRigidBody& body);
    void RemoveBody(btRigidBody& body);
    void AddObject(btCollisionObject& object);
    void RemoveObject(btCollisionObject& object);
    /// Drops the contact manifolds of an object's pairs (they are rebuilt by the next step).
    void CleanPairs(btCollisionObject& object);
    void SetGravity(const btVector3& g) { m_world->setGravity(g); }
    /// One step of exactly dt.
    void Step(float dt) { m_world->stepSimulation(dt, 0, dt); }

private:
    struct PairFilter;
    struct PairCache;
    bool m_allocatorReady;  // first: the recycling allocator is in place and stocked before the library allocates
    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<PairCache> m_pairs;  // the broadphase's, which does not own it
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    std::unique_ptr<PairFilter> m_filter;
};

/// Whether two collision objects may form a contact pair.
bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b);
/// Whether two collider shapes (compound children or standalone shapes) may touch.
bool ShouldTouch(const btCollisionShape& a, const btCollisionShape& b);

}  // namespace Engine
