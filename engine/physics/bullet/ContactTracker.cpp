#include "engine/physics/bullet/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/ObjectFields.h"
#include "engine/physics/bullet/PhysicsBody.h"

namespace Engine {

namespace {

/// The collider a manifold side stands for: a compound child or a standalone collider.
ColliderProxy* ProxyOf(const btCollisionObject& o, int childIndex) {
    if (PhysicsBody* b = BodyOf(o)) return b->SolidAt(childIndex);
    return ColliderOf(o);
}

ObjectId BodyIdOf(const ColliderProxy& p) { return p.owner && !p.owner->dead() ? p.owner->id : ObjectId{}; }

Vec3 VelocityBeforeStep(const ColliderProxy& p) {
    return p.owner && !p.owner->dead() ? p.owner->velocityBeforeStep : Vec3();
}

Vec3 VelocityNow(ObjectId bodyId) {
    auto* rb = static_cast<Rigidbody*>(Object::Resolve(bodyId));
    return rb && !rb->IsDestroyed() ? rb->velocity() : Vec3();
}

/// Asks for the lines of a manifold that ReadManifolds reads: its point count and body
/// pointers, which follow the point cache at the end of the object, and the child indices
/// of point 0, in its second 64 bytes. Only a hint: the layout is Bullet's, and a wrong
/// guess costs time, never a wrong answer.
void PrefetchManifold(const btPersistentManifold& m) {
    const char* p = reinterpret_cast<const char*>(&m);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 127);
    __builtin_prefetch(p + sizeof(btPersistentManifold) - 40);
    __builtin_prefetch(p + sizeof(btPersistentManifold) - 21);
}

/// Asks for what ProxyOf reads of a manifold's two objects (the manifold is in cache by then).
void PrefetchActors(const btPersistentManifold& m) {
    for (const btCollisionObject* o : {m.getBody0(), m.getBody1()}) {
        __builtin_prefetch(&(o->*ObjectFields::USER_POINTER));
        __builtin_prefetch(&(o->*ObjectFields::USER_INDEX));
    }
}

bool KeyLess(uint64_t xa, uint64_t xb, uint64_t ya, uint64_t yb) { return xa != ya ? xa < ya : xb < yb; }

template <class T>
T* Live(ObjectId id) {
    auto* o = static_cast<T*>(Object::Resolve(id));
    return o && !o->IsDestroyed() ? o : nullptr;
}
}  // namespace

ContactTracker::ContactTracker() {
    constexpr size_t ROOM = 512;  // pairs touching at once in a big fight
    m_slots.reserve(ROOM);
    m_prev.reserve(ROOM);
    m_next.reserve(ROOM);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    // Most manifolds touch the same pair as at the last step: only the ones that changed
    // are sorted into the last order, and only pairs that begin or end are looked at closely.
    if (ReadManifolds(dispatcher)) UpdateOrder();
    GroupPairs();
    Merge(dispatcher);
}

bool ContactTracker::ReadManifolds(btCollisionDispatcher& dispatcher) {
    const size_t n = static_cast<size_t>(dispatcher.getNumManifolds());
    const size_t last = m_slots.size();
    bool changed = n != last;
    m_slots.resize(n);
    // The lists grow with m_slots (which only grows past its largest size so far), never
    // in another frame.
    const size_t room = m_slots.capacity();
    m_order.reserve(room);
    m_merged.reserve(room);
    m_added.reserve(room);
    m_exact.reserve(room);
    m_now.reserve(room);
    m_added.clear();
    // The manifolds and the objects they name lie all over memory and each is read once a
    // step: most of the time went in waiting for them, so they are asked for ahead.
    constexpr size_t AHEAD_MANIFOLD = 16, AHEAD_ACTORS = 8;
    auto manifold = [&dispatcher](size_t i) { return dispatcher.getManifoldByIndexInternal(static_cast<int>(i)); };
    for (size_t i = 0; i < n; ++i) {
        if (i + AHEAD_MANIFOLD < n) PrefetchManifold(*manifold(i + AHEAD_MANIFOLD));
        if (i + AHEAD_ACTORS < n) PrefetchActors(*manifold(i + AHEAD_ACTORS));
        Slot& s = m_slots[i];
        const bool was = i < last && s.touching;
        const uint64_t lastA = s.a, lastB = s.b;
        s.touching = false;
        const btPersistentManifold* m = manifold(i);
        if (m->getNumContacts() > 0) {
            const btManifoldPoint& first = m->getContactPoint(0);
            const ColliderProxy* p0 = ProxyOf(*m->getBody0(), first.m_index0);
            const ColliderProxy* p1 = ProxyOf(*m->getBody1(), first.m_index1);
            if (p0 && p1 && !p0->dead() && !p1->dead()) {
                s.touching = true;
                s.swapped = p1->colliderId.Key() < p0->colliderId.Key();
                s.pa = s.swapped ? p1 : p0;
                s.pb = s.swapped ? p0 : p1;
                s.a = s.pa->colliderId.Key();
                s.b = s.pb->colliderId.Key();
            }
        }
        s.fresh = s.touching && (!was || s.a != lastA || s.b != lastB);
        if (s.fresh) m_added.push_back(static_cast<uint32_t>(i));
        changed = changed || s.fresh || (was && !s.touching);
    }
    return changed;
}

void ContactTracker::UpdateOrder() {
    auto less = [this](uint32_t x, uint32_t y) {
        return KeyLess(m_slots[x].a, m_slots[x].b, m_slots[y].a, m_slots[y].b);
    };
    // Slots of one pair may end up in any order among themselves: GroupPairs settles them.
    std::sort(m_added.begin(), m_added.end(), less);
    m_merged.clear();
    size_t j = 0;
    for (uint32_t p : m_order) {
        if (p >= m_slots.size() || !m_slots[p].touching || m_slots[p].fresh) continue;
        while (j < m_added.size() && less(m_added[j], p)) m_merged.push_back(m_added[j++]);
        m_merged.push_back(p);
    }
    m_merged.insert(m_merged.end(), m_added.begin() + static_cast<std::ptrdiff_t>(j), m_added.end());
    m_order.swap(m_merged);
}

void ContactTracker::GroupPairs() {
    m_now.clear();
    m_exactReady = false;
    const uint32_t n = static_cast<uint32_t>(m_order.size());
    for (uint32_t r = 0; r < n;) {
        const Slot& s = m_slots[m_order[r]];
        uint32_t e = r + 1;
        while (e < n && m_slots[m_order[e]].a == s.a && m_slots[m_order[e]].b == s.b) ++e;
        if (e == r + 1)
            m_now.push_back({s.a, s.b, r, e, false});
        else
            GroupExact(s.a, s.b);
        r = e;
    }
}

void ContactTracker::GroupExact(uint64_t a, uint64_t b) {
    // Which manifold of a pair comes first names the enter's contacts: it is the first one
    // the sort of all the touching slots in slot order puts there, as it always was.
    auto less = [](const Key& x, const Key& y) { return KeyLess(x.a, x.b, y.a, y.b); };
    if (!m_exactReady) {
        m_exact.clear();
        for (size_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].touching) m_exact.push_back({m_slots[i].a, m_slots[i].b, static_cast<uint32_t>(i)});
        std::sort(m_exact.begin(), m_exact.end(), less);
        m_exactReady = true;
    }
    auto [lo, hi] = std::equal_range(m_exact.begin(), m_exact.end(), Key{a, b, 0}, less);
    // A pair keeps its first manifold's record and takes in the ones next to it.
    auto same = [this](const Key& x, const Key& y) {
        const Slot& sx = m_slots[x.index];
        const Slot& sy = m_slots[y.index];
        return sx.pa->colliderId == sy.pa->colliderId && sx.pb->colliderId == sy.pb->colliderId;
    };
    for (auto r = lo; r != hi;) {
        auto e = r + 1;
        while (e != hi && same(*r, *e)) ++e;
        m_now.push_back(
            {a, b, static_cast<uint32_t>(r - m_exact.begin()), static_cast<uint32_t>(e - m_exact.begin()), true});
        r = e;
    }
}

bool ContactTracker::Deep(const Group& g, btCollisionDispatcher& dispatcher) const {
    for (uint32_t k = g.begin; k < g.end; ++k) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(static_cast<int>(Position(g, k)));
        for (int j = 0; j < m->getNumContacts(); ++j)
            if (m->getContactPoint(j).getDistance() <= 0.0f) return true;
    }
    return false;
}

void ContactTracker::Keep(const Slot& s) {
    Pair& p = m_next.emplace_back();
    p.a = s.pa->colliderId;
    p.b = s.pb->colliderId;
    p.bodyA = BodyIdOf(*s.pa);
    p.bodyB = BodyIdOf(*s.pb);
    p.trigger = s.pa->isTrigger || s.pb->isTrigger;
}

void ContactTracker::Merge(btCollisionDispatcher& dispatcher) {
    auto nowLess = [](const Group& x, const Pair& y) { return KeyLess(x.a, x.b, y.a.Key(), y.b.Key()); };
    auto prevLess = [](const Pair& x, const Group& y) { return KeyLess(x.a.Key(), x.b.Key(), y.a, y.b); };
    m_next.clear();
    size_t i = 0, j = 0;
    while (i < m_now.size() || j < m_prev.size()) {
        if (j == m_prev.size() || (i < m_now.size() && nowLess(m_now[i], m_prev[j]))) {
            const Group& g = m_now[i];
            if (Deep(g, dispatcher)) {
                const uint32_t first = Position(g, g.begin);
                Keep(m_slots[first]);
                Queue(m_next.back(), &m_slots[first], dispatcher.getManifoldByIndexInternal(static_cast<int>(first)));
            }
            ++i;
        } else if (i == m_now.size() || prevLess(m_prev[j], m_now[i])) {
            Queue(m_prev[j]);
            ++j;
        } else {
            Keep(m_slots[Position(m_now[i], m_now[i].begin)]);
            ++i;
            ++j;
        }
    }
    m_prev.swap(m_next);
}

void ContactTracker::Queue(const Pair& pair, const Slot* first, const btPersistentManifold* manifold) {
    Event e;
    e.pair = pair;
    e.enter = first != nullptr;
    e.velocityA = first ? VelocityBeforeStep(*first->pa) : VelocityNow(pair.bodyA);
    e.velocityB = first ? VelocityBeforeStep(*first->pb) : VelocityNow(pair.bodyB);
    e.firstContact = static_cast<uint32_t>(m_contacts.size());
    if (first && !pair.trigger) {
        const btPersistentManifold& m = *manifold;
        for (int k = 0; k < m.getNumContacts(); ++k) {
            const btManifoldPoint& p = m.getContactPoint(k);
            // Bullet's normal points from the second object toward the first.
            Vec3 normal = FromBt(p.m_normalWorldOnB);
            m_contacts.push_back({FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                                  first->swapped ? -normal : normal, p.getDistance()});
        }
    }
    e.contactCount = static_cast<uint32_t>(m_contacts.size()) - e.firstContact;
    m_events.push_back(e);
}

void ContactTracker::Forget(ObjectId collider) {
    auto involves = [&](const Pair& p) { return p.a == collider || p.b == collider; };
    m_prev.erase(std::remove_if(m_prev.begin(), m_prev.end(), involves), m_prev.end());
}

void ContactTracker::Dispatch() {
    // Callbacks may change colliders but never add events: only a step collects them.
    for (size_t i = 0; i < m_events.size(); ++i) {
        Deliver(m_events[i], true);
        Deliver(m_events[i], false);
    }
    m_events.clear();
    m_contacts.clear();
}

void ContactTracker::Deliver(const Event& e, bool sideA) {
    Collider* self = Live<Collider>(sideA ? e.pair.a : e.pair.b);
    Collider* other = Live<Collider>(sideA ? e.pair.b : e.pair.a);
    // A collider that left the world (disabled, deactivated, destroyed) hears nothing more.
    if (!self || !other || !self->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) return;
    Rigidbody* selfBody = Live<Rigidbody>(sideA ? e.pair.bodyA : e.pair.bodyB);
    Collision collision;
    if (!e.pair.trigger) {
        collision.collider = other;
        collision.gameObject = &other->gameObject();
        collision.rigidbody = Live<Rigidbody>(sideA ? e.pair.bodyB : e.pair.bodyA);
        collision.relativeVelocity = sideA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
        std::span<const ContactPoint> contacts(m_contacts.data() + e.firstContact, e.contactCount);
        if (!sideA) {
            m_flipped.assign(contacts.begin(), contacts.end());
            for (ContactPoint& c : m_flipped) c.normal = -c.normal;
            contacts = m_flipped;
        }
        collision.contacts = contacts;
    }
    GameObject* targets[2] = {&self->gameObject(), selfBody ? &selfBody->gameObject() : nullptr};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* go : targets) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        // Index loop: a callback may add components to the object.
        for (size_t k = 0; k < go->components().size(); ++k) {
            Component& c = *go->components()[k];
            if (c.IsDestroyed()) continue;
            if (e.pair.trigger) {
                if (e.enter)
                    c.OnTriggerEnter(*other);
                else
                    c.OnTriggerExit(*other);
            } else {
                if (e.enter)
                    c.OnCollisionEnter(collision);
                else
                    c.OnCollisionExit(collision);
            }
        }
    }
}

}  // namespace Engine
