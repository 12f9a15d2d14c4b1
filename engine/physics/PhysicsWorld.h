#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/math/Vec3.h"

namespace Engine {

class BulletScene;
class CharacterJoint;
class Collider;
class ColliderProxy;
class ContactTracker;
class GameObject;
class JointLink;
class PhysicsBody;
class Rigidbody;
class World;
struct RaycastHit;

/// What the last steps of a physics world cost and held, for benchmarks and budgets.
struct PhysicsStepStats {
    uint64_t steps = 0;        // steps since the world was made
    double stepSeconds = 0.0;  // time in Bullet's own step, summed over those steps
    int broadphasePairs = 0;   // overlapping pairs after the last step
    int manifolds = 0;         // contact manifolds (narrow-phase pairs) after the last step
    int touchingPairs = 0;     // collider pairs touching after the last step
};

/// The physics world of the running engine (Bullet inside), stepped at the fixed step by
/// the engine's frame: Simulate, then DispatchEvents. Physics components register with
/// the current world when they are enabled and leave it when disabled or destroyed;
/// structural changes are applied before the next step or query (Flush).
class PhysicsWorld {
public:
    explicit PhysicsWorld(const ProjectSettings& settings);
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The most recently made world still alive, or null.
    static PhysicsWorld* Current();

    /// Advances the simulation by one fixed step and finds the contacts that began or ended.
    void Simulate(float dt);
    /// Delivers the trigger and collision enter/exit events found by the last steps.
    void DispatchEvents();
    /// Calls f(const GameObject&) for every active object that carries a live rigid body.
    template <class F>
    void ForEachBodyObject(F&& f) const {
        for (size_t i = 0, n = BodyCount(); i < n; ++i)
            if (const GameObject* go = BodyObject(i)) f(*go);
    }

    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;
    Vec3 gravity() const { return m_gravity; }
    const ProjectSettings& settings() const { return m_settings; }
    const PhysicsStepStats& stats() const { return m_stats; }

    // Queries (see Physics for their meaning).
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, RaycastHit& hit,
                 bool hitTriggers);
    int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                   std::vector<RaycastHit>& hits, bool hitTriggers);
    bool CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction, float maxDistance,
                     LayerMask mask, RaycastHit& hit, bool hitTriggers);
    int OverlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out, bool hitTriggers);

    /// Applies pending additions, removals and changes of bodies, colliders and joints.
    void Flush();

    // --- internal, used by the physics components ---------------------------------
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void MarkBodyChanged(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void MarkColliderChanged(Collider& c);
    /// Forgets what is kept about a destroyed collider (its ignored pairs).
    void ForgetCollider(Collider& c);
    void AddJoint(CharacterJoint& j);
    void RemoveJoint(CharacterJoint& j);
    void MarkJointChanged(CharacterJoint& j);
    /// Whether contacts between the colliders with these ids are switched off.
    bool IsPairIgnored(ObjectId a, ObjectId b) const;
    BulletScene& scene() { return *m_scene; }

private:
    struct PairHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& p) const { return p.first * 31u ^ p.second; }
    };
    static std::pair<uint64_t, uint64_t> PairKey(ObjectId a, ObjectId b);

    size_t BodyCount() const { return m_bodies.size(); }
    const GameObject* BodyObject(size_t i) const;

    // Flush steps, in order.
    void RemoveDeadJoints();
    void RemoveDeadColliders();
    void RemoveDeadBodies();
    void ClaimCollidersOfNewBodies();
    void AttachColliders();
    void RebuildBodies();
    void UpdateJoints();
    void SortBodies();
    PhysicsBody* FindOwner(const Collider& c) const;
    void Attach(ColliderProxy& p, PhysicsBody* owner);
    void Detach(ColliderProxy& p);
    void RequestRefilter(Collider& c);

    // Per step (and before queries).
    void DetectChanges();
    void ApplyPoses(bool applyMoves);
    void WriteBack();
    void SyncForQuery();

    const ProjectSettings& m_settings;
    Vec3 m_gravity{0.0f, -9.81f, 0.0f};
    std::unique_ptr<BulletScene> m_scene;
    std::unique_ptr<ContactTracker> m_contacts;
    std::vector<std::unique_ptr<PhysicsBody>> m_bodies;  // parents before children
    std::vector<std::unique_ptr<ColliderProxy>> m_colliders;
    std::vector<std::unique_ptr<JointLink>> m_joints;
    std::unordered_set<std::pair<uint64_t, uint64_t>, PairHash> m_ignored;
    std::vector<Collider*> m_scratchColliders;
    std::vector<ColliderProxy*> m_wokenStatics;  // moved static colliders awake for this step
    PhysicsStepStats m_stats;
    bool m_dirty = false;         // something for Flush to do
    bool m_posesChanged = false;  // broadphase bounds are stale for queries
    PhysicsWorld* m_previous = nullptr;
};

}  // namespace Engine
