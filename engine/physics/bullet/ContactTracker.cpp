#include "engine/physics/bullet/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/PhysicsBody.h"

namespace Engine {

namespace {
bool IdLess(ObjectId x, ObjectId y) { return x.index != y.index ? x.index < y.index : x.generation < y.generation; }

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

template <class T>
T* Live(ObjectId id) {
    auto* o = static_cast<T*>(Object::Resolve(id));
    return o && !o->IsDestroyed() ? o : nullptr;
}
}  // namespace

ContactTracker::ContactTracker() {
    constexpr size_t ROOM = 512;  // pairs touching at once in a big fight
    m_now.reserve(ROOM);
    m_prev.reserve(ROOM);
    m_next.reserve(ROOM);
}

bool ContactTracker::Less(const Pair& x, const Pair& y) {
    if (!(x.a == y.a)) return IdLess(x.a, y.a);
    return IdLess(x.b, y.b);
}

bool ContactTracker::Same(const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }

void ContactTracker::SortNow() {
    // The pairs are large: their keys are sorted instead, with the same comparisons in the
    // same algorithm, so the order (equal keys included) is the one sorting the pairs gives.
    // From one step to the next the manifolds are mostly the same ones in the same order:
    // the same keys in the same order are put in the order found for them last time.
    auto key = [](ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; };
    // The lists grow with m_now (which only grows past its largest size so far), never
    // in another frame: m_sorted and m_now trade places at every step.
    const size_t room = m_now.capacity();
    m_keys.reserve(room);
    m_lastKeys.reserve(room);
    m_lastOrder.reserve(room);
    m_sorted.reserve(room);
    m_keys.clear();
    for (size_t i = 0; i < m_now.size(); ++i)
        m_keys.push_back({key(m_now[i].a), key(m_now[i].b), static_cast<uint32_t>(i)});
    bool same = m_keys.size() == m_lastKeys.size();
    for (size_t i = 0; same && i < m_keys.size(); ++i)
        same = m_keys[i].a == m_lastKeys[i].a && m_keys[i].b == m_lastKeys[i].b;
    if (!same) {
        m_lastKeys = m_keys;
        std::sort(m_keys.begin(), m_keys.end(),
                  [](const Key& x, const Key& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
        m_lastOrder.clear();
        for (const Key& k : m_keys) m_lastOrder.push_back(k.index);
    }
    m_sorted.clear();
    for (uint32_t i : m_lastOrder) m_sorted.push_back(m_now[i]);
    m_now.swap(m_sorted);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    m_now.clear();
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        ColliderProxy* p0 = ProxyOf(*m->getBody0(), first.m_index0);
        ColliderProxy* p1 = ProxyOf(*m->getBody1(), first.m_index1);
        if (!p0 || !p1 || p0->dead() || p1->dead()) continue;
        Pair pair;
        pair.swapped = IdLess(p1->colliderId, p0->colliderId);
        const ColliderProxy& pa = pair.swapped ? *p1 : *p0;
        const ColliderProxy& pb = pair.swapped ? *p0 : *p1;
        pair.a = pa.colliderId;
        pair.b = pb.colliderId;
        pair.bodyA = BodyIdOf(pa);
        pair.bodyB = BodyIdOf(pb);
        pair.trigger = pa.isTrigger || pb.isTrigger;
        pair.manifold = m;
        pair.velocityA = VelocityBeforeStep(pa);
        pair.velocityB = VelocityBeforeStep(pb);
        for (int j = 0; j < points && !pair.deep; ++j) pair.deep = m->getContactPoint(j).getDistance() <= 0.0f;
        m_now.push_back(pair);
    }
    SortNow();
    // One collider pair may have several manifolds: keep the first, merge the depth.
    size_t w = 0;
    for (size_t r = 0; r < m_now.size(); ++r) {
        if (w > 0 && Same(m_now[w - 1], m_now[r])) {
            m_now[w - 1].deep = m_now[w - 1].deep || m_now[r].deep;
            continue;
        }
        m_now[w++] = m_now[r];
    }
    m_now.resize(w);

    m_next.clear();
    size_t i = 0, j = 0;
    while (i < m_now.size() || j < m_prev.size()) {
        if (j == m_prev.size() || (i < m_now.size() && Less(m_now[i], m_prev[j]))) {
            if (m_now[i].deep) {
                m_next.push_back(m_now[i]);
                Queue(m_now[i], true);
            }
            ++i;
        } else if (i == m_now.size() || Less(m_prev[j], m_now[i])) {
            Queue(m_prev[j], false);
            ++j;
        } else {
            m_next.push_back(m_now[i]);
            ++i;
            ++j;
        }
    }
    m_prev.swap(m_next);
}

void ContactTracker::Queue(const Pair& pair, bool enter) {
    Event e;
    e.pair = pair;
    e.enter = enter;
    e.velocityA = enter ? pair.velocityA : VelocityNow(pair.bodyA);
    e.velocityB = enter ? pair.velocityB : VelocityNow(pair.bodyB);
    e.firstContact = static_cast<uint32_t>(m_contacts.size());
    if (enter && !pair.trigger) {
        const btPersistentManifold& m = *pair.manifold;
        for (int k = 0; k < m.getNumContacts(); ++k) {
            const btManifoldPoint& p = m.getContactPoint(k);
            // Bullet's normal points from the second object toward the first.
            Vec3 normal = FromBt(p.m_normalWorldOnB);
            m_contacts.push_back({FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                                  pair.swapped ? -normal : normal, p.getDistance()});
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
