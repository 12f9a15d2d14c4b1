#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace Engine {

class ColliderProxy;

/// Finds which collider pairs began and stopped touching at each step and delivers the
/// enter/exit events. A new pair touches once one of its contact points has a distance of
/// 0 or less; a touching pair keeps touching while its manifold has any point (Bullet keeps
/// points up to its breaking distance), so resting contacts do not flicker.
class ContactTracker {
public:
    ContactTracker();
    /// Compares the pairs touching after this step with the last ones and queues events.
    void Collect(btCollisionDispatcher& dispatcher);
    /// Delivers the queued events to the objects of both colliders and of their bodies.
    void Dispatch();
    /// Drops every pair of a collider that left the world, so it gets no exit.
    void Forget(ObjectId collider);
    size_t touchingCount() const { return m_prev.size(); }

private:
    /// What the events of a collider pair name, kept while the pair touches.
    struct Pair {
        ObjectId a, b;          // colliders, a < b
        ObjectId bodyA, bodyB;  // their rigid bodies (null ids when static)
        bool trigger = false;
    };
    /// One manifold of the dispatcher, by its index there.
    struct Slot {
        uint64_t a = 0, b = 0;  // the colliders' ids as numbers (index, then generation), a < b
        // The colliders' records, a's first: read only by the Collect that found them.
        const ColliderProxy* pa = nullptr;
        const ColliderProxy* pb = nullptr;
        bool touching = false;  // has points, and both colliders are in the world
        bool fresh = false;     // touching, and not between the same pair at the last step
        bool swapped = false;   // a is the manifold's second object
    };
    /// The manifolds of one collider pair after this step: positions [begin, end) of
    /// m_order, or of m_exact when `exact`.
    struct Group {
        uint64_t a, b;
        uint32_t begin, end;
        bool exact;
    };
    struct Event {
        Pair pair;
        bool enter = false;
        uint32_t firstContact = 0;
        uint32_t contactCount = 0;
        Vec3 velocityA, velocityB;
    };
    struct Key {
        uint64_t a, b;   // as in Slot
        uint32_t index;  // into m_slots
    };
    /// Reads which collider pair each manifold touches; true when any differs from the last step.
    bool ReadManifolds(btCollisionDispatcher& dispatcher);
    /// Brings m_order up to date with the manifolds that changed.
    void UpdateOrder();
    /// Splits m_order into the groups of one collider pair each, into m_now.
    void GroupPairs();
    /// Adds the groups of a pair that has several manifolds, in the order sorting them gives.
    void GroupExact(uint64_t a, uint64_t b);
    /// Compares m_now with m_prev, queues the events and makes m_prev the pairs now touching.
    void Merge(btCollisionDispatcher& dispatcher);
    uint32_t Position(const Group& g, uint32_t k) const { return g.exact ? m_exact[k].index : m_order[k]; }
    /// Whether a manifold of the group has a point at distance 0 or less.
    bool Deep(const Group& g, btCollisionDispatcher& dispatcher) const;
    /// Adds the pair of a manifold to m_next.
    void Keep(const Slot& s);
    /// Queues the enter of a pair whose first manifold is `first`, or the exit of one (null).
    void Queue(const Pair& pair, const Slot* first = nullptr, const btPersistentManifold* manifold = nullptr);
    void Deliver(const Event& e, bool sideA);

    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_order;   // the touching slots, sorted by their pairs
    std::vector<uint32_t> m_merged;  // the next m_order being made
    std::vector<uint32_t> m_added;   // the fresh slots
    std::vector<Key> m_exact;        // the touching slots as sorting them in slot order gives
    bool m_exactReady = false;
    std::vector<Group> m_now;
    std::vector<Pair> m_prev;
    std::vector<Pair> m_next;
    std::vector<Event> m_events;
    std::vector<ContactPoint> m_contacts;  // for side a of each event
    std::vector<ContactPoint> m_flipped;   // side b of the event being delivered
};

}  // namespace Engine
