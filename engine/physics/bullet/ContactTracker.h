#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace Engine {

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
    struct Pair {
        ObjectId a, b;          // colliders, a < b
        ObjectId bodyA, bodyB;  // their rigid bodies (null ids when static)
        bool trigger = false;
        bool deep = false;     // a point at distance <= 0
        bool swapped = false;  // a is the manifold's second object
        const btPersistentManifold* manifold = nullptr;
        Vec3 velocityA, velocityB;  // of the bodies before the step
    };
    struct Event {
        Pair pair;
        bool enter = false;
        uint32_t firstContact = 0;
        uint32_t contactCount = 0;
        Vec3 velocityA, velocityB;
    };
    struct Key {
        uint64_t a, b;   // the colliders' ids as numbers that sort as Less does
        uint32_t index;  // into m_now
    };
    static bool Less(const Pair& x, const Pair& y);
    /// Sorts m_now by Less.
    void SortNow();
    static bool Same(const Pair& x, const Pair& y);
    void Queue(const Pair& pair, bool enter);
    void Deliver(const Event& e, bool sideA);

    std::vector<Pair> m_now;
    std::vector<Pair> m_sorted;
    std::vector<Key> m_keys;
    std::vector<Key> m_lastKeys;        // the keys of the last sort, in manifold order
    std::vector<uint32_t> m_lastOrder;  // and the order it found
    std::vector<Pair> m_prev;
    std::vector<Pair> m_next;
    std::vector<Event> m_events;
    std::vector<ContactPoint> m_contacts;  // for side a of each event
    std::vector<ContactPoint> m_flipped;   // side b of the event being delivered
};

}  // namespace Engine
