#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/JointLink.h"
#include "engine/physics/bullet/PhysicsBody.h"

namespace Engine {

namespace {
PhysicsWorld* g_current = nullptr;

}  // namespace

PhysicsWorld::PhysicsWorld(const ProjectSettings& settings)
    : m_settings(settings),
      m_scene(std::make_unique<BulletScene>()),
      m_contacts(std::make_unique<ContactTracker>()),
      m_previous(g_current) {
    m_scene->SetGravity(ToBt(m_gravity));
    g_current = this;
}

PhysicsWorld::PhysicsWorld(World& world) : PhysicsWorld(world.settings()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive this world forget it.
    for (auto& p : m_colliders)
        if (!p->dead()) p->collider->m_proxy = nullptr;
    for (auto& b : m_bodies)
        if (!b->dead()) {
            if (b->body) {
                b->rigidbody->m_velocity = FromBt(b->body->getLinearVelocity());
                b->rigidbody->m_angularVelocity = FromBt(b->body->getAngularVelocity());
            }
            b->rigidbody->m_body = nullptr;
        }
    for (auto& j : m_joints)
        if (!j->dead()) j->joint->m_link = nullptr;
    // Constraints before bodies, bodies before the shapes their compounds point at.
    m_joints.clear();
    m_bodies.clear();
    for (auto& p : m_colliders)
        if (p->object) m_scene->RemoveObject(*p->object);
    m_colliders.clear();
    if (g_current == this) g_current = m_previous;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

// --- the step ------------------------------------------------------------------------

void PhysicsWorld::Simulate(float dt) {
    DetectChanges();
    Flush();
    ApplyPoses(true);
    auto t0 = std::chrono::steady_clock::now();
    m_scene->Step(dt);
    m_stats.stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++m_stats.steps;
    m_posesChanged = false;
    WriteBack();
    m_contacts->Collect(m_scene->dispatcher());
    m_stats.broadphasePairs = m_scene->world().getPairCache()->getNumOverlappingPairs();
    m_stats.manifolds = m_scene->dispatcher().getNumManifolds();
    m_stats.touchingPairs = static_cast<int>(m_contacts->touchingCount());
}

void PhysicsWorld::DispatchEvents() { m_contacts->Dispatch(); }

void PhysicsWorld::DetectChanges() {
    for (auto& p : m_colliders) {
        if (p->dead()) continue;
        const Transform& t = p->collider->transform();
        if (t.changeCount() != p->changeCount) {
            p->changeCount = t.changeCount();
            p->poseDirty = true;
            if (!(t.lossyScale() == p->scale)) {
                p->shapeDirty = true;
                m_dirty = true;
            }
        }
        int layer = p->collider->gameObject().layer();
        if (layer != p->layer) {
            p->layer = layer;
            RequestRefilter(*p->collider);
        }
    }
}

void PhysicsWorld::ApplyPoses(bool applyMoves) {
    for (auto& b : m_bodies) {
        if (b->dead() || !b->body) continue;
        if (b->rigidbody->transform().changeCount() != b->changeCount) {
            b->TeleportToTransform();
            m_posesChanged = true;
        }
        if (applyMoves) {
            b->movedThisStep = false;
            b->ApplyPendingMove();
            b->velocityBeforeStep = FromBt(b->body->getLinearVelocity());
        }
        b->UpdateChildPoses();
        b->PlaceTriggers();
    }
    for (auto& p : m_colliders) {
        if (p->dead() || !p->poseDirty || p->owner || !p->object) continue;
        p->object->setWorldTransform(p->WorldPose());
        p->poseDirty = false;
        m_posesChanged = true;
        if (applyMoves) {
            p->object->forceActivationState(ACTIVE_TAG);
            m_wokenStatics.push_back(p.get());
        }
    }
}

void PhysicsWorld::WriteBack() {
    // Parents come first, so a child body's write lands after its parent moved it.
    for (auto& b : m_bodies) {
        if (b->dead() || !b->body) continue;
        if ((!b->kinematic() && b->body->isActive()) || b->movedThisStep) b->WriteToTransform();
        b->PlaceTriggers();
    }
    for (ColliderProxy* p : m_wokenStatics) p->object->forceActivationState(ISLAND_SLEEPING);
    m_wokenStatics.clear();
}

void PhysicsWorld::SyncForQuery() {
    DetectChanges();
    Flush();
    ApplyPoses(false);
    if (m_posesChanged) {
        m_scene->world().updateAabbs();
        m_posesChanged = false;
    }
}

// --- settings -------------------------------------------------------------------------

std::pair<uint64_t, uint64_t> PhysicsWorld::PairKey(ObjectId a, ObjectId b) {
    uint64_t x = a.Key(), y = b.Key();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (ignore) {
        m_ignored.insert(PairKey(a.Id(), b.Id()));
        m_ignoreSlots.set(IgnoreSlot(a.Id().index));
        m_ignoreSlots.set(IgnoreSlot(b.Id().index));
    } else if (m_ignored.erase(PairKey(a.Id(), b.Id())) > 0) {
        RebuildIgnoreSlots();
    }
    // Pairs are filtered when they form: make the two form their pairs again.
    RequestRefilter(a);
    RequestRefilter(b);
}

void PhysicsWorld::ForgetCollider(Collider& c) {
    uint64_t id = c.Id().Key();
    if (std::erase_if(m_ignored, [id](const auto& key) { return key.first == id || key.second == id; }) > 0)
        RebuildIgnoreSlots();
}

void PhysicsWorld::RebuildIgnoreSlots() {
    m_ignoreSlots.reset();
    for (const auto& [x, y] : m_ignored) {
        m_ignoreSlots.set(IgnoreSlot(static_cast<uint32_t>(x >> 32)));
        m_ignoreSlots.set(IgnoreSlot(static_cast<uint32_t>(y >> 32)));
    }
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    return IsPairIgnored(a.Id(), b.Id());
}

bool PhysicsWorld::IsPairIgnored(ObjectId a, ObjectId b) const {
    if (!m_ignoreSlots.test(IgnoreSlot(a.index)) || !m_ignoreSlots.test(IgnoreSlot(b.index))) return false;
    return m_ignored.count(PairKey(a, b)) > 0;
}

const GameObject* PhysicsWorld::BodyObject(size_t i) const {
    const PhysicsBody& b = *m_bodies[i];
    if (b.dead() || !b.body) return nullptr;
    const GameObject& go = b.rigidbody->gameObject();
    return go.activeInHierarchy() && !go.IsDestroyed() ? &go : nullptr;
}

}  // namespace Engine
