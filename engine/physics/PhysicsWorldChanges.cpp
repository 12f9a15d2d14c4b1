// PhysicsWorld: components joining and leaving, and the structural changes Flush applies.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/JointLink.h"
#include "engine/physics/bullet/PhysicsBody.h"

namespace Engine {

namespace {
// Survivors keep their order. Erasing destroys the dead objects, so raw pointers held elsewhere
// must be dropped before this runs.
template <class T>
void EraseDead(std::vector<std::unique_ptr<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& x) { return x->dead(); }), list.end());
}
}  // namespace

// --- structural changes -----------------------------------------------------------------

void PhysicsWorld::Flush() {
    // The flag is cleared before the work, so a nested Flush returns at once, and a change marked
    // during these steps stays pending for the next call.
    if (!m_dirty) return;
    m_dirty = false;
    // Dead colliders detach while their owners still exist. Dead bodies then release their
    // colliders with ownerDirty set, so AttachColliders can rehome them in this same Flush, before
    // bodies are rebuilt and joints are given them.
    RemoveDeadJoints();
    RemoveDeadColliders();
    RemoveDeadBodies();
    ClaimCollidersOfNewBodies();
    AttachColliders();
    RebuildBodies();
    SortBodies();
    UpdateJoints();
    m_posesChanged = true;
}

void PhysicsWorld::RemoveDeadJoints() { EraseDead(m_joints); }

void PhysicsWorld::RemoveDeadColliders() {
    for (auto& p : m_colliders)
        if (p->dead()) Detach(*p);
    EraseDead(m_colliders);
}

void PhysicsWorld::RemoveDeadBodies() {
    for (auto& b : m_bodies) {
        if (!b->dead()) continue;
        // Joints let go while the body pointer is still valid; EraseDead destroys the body below.
        for (auto& j : m_joints)
            if (j->UsesBody(b.get())) j->Remove();
        // Detach erases the proxy from this list, which is what ends the loop. A range-based for
        // would be invalidated by it.
        while (!b->solids.empty()) {
            b->solids.back()->ownerDirty = true;
            Detach(*b->solids.back());
        }
        while (!b->triggers.empty()) {
            b->triggers.back()->ownerDirty = true;
            Detach(*b->triggers.back());
        }
    }
    EraseDead(m_bodies);
}

// A new body can take colliders from a body higher up. With a body on A and a new one on its child
// B, a collider below B moves from A to B. Marking too many is harmless, because FindOwner gives a
// collider with a nearer body back to that body.
void PhysicsWorld::ClaimCollidersOfNewBodies() {
    for (auto& b : m_bodies) {
        if (!b->isNew) continue;
        b->isNew = false;
        m_scratchColliders.clear();
        b->rigidbody->gameObject().GetComponentsInChildren<Collider>(m_scratchColliders);
        for (Collider* c : m_scratchColliders)
            if (c->m_proxy) c->m_proxy->ownerDirty = true;
        // UpdateJoints finds both ends through their Rigidbody, so the new body may be an end of
        // any joint.
        for (auto& j : m_joints) j->dirty = true;
    }
}

// Walks up from the collider's own object, and the nearest live body wins. A Rigidbody without
// one, such as a disabled one, is passed over. Null means that the collider stands alone.
PhysicsBody* PhysicsWorld::FindOwner(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->m_body && !rb->m_body->dead()) return rb->m_body;
    }
    return nullptr;
}

void PhysicsWorld::AttachColliders() {
    for (auto& p : m_colliders) {
        if (p->dead() || (!p->ownerDirty && !p->shapeDirty)) continue;
        // Read before Detach, which sets the proxy's owner to null.
        PhysicsBody* owner = p->ownerDirty ? FindOwner(*p->collider) : p->owner;
        Detach(*p);
        // Detach takes the old shape out of the compound by its pointer, so the new shape is built
        // only afterwards.
        if (p->shapeDirty) p->BuildShape();
        // Cleared before Attach, which sets it again for a proxy without a shape.
        p->ownerDirty = false;
        Attach(*p, owner);
    }
}

void PhysicsWorld::Attach(ColliderProxy& p, PhysicsBody* owner) {
    const Transform& t = p.collider->transform();
    p.layer = p.collider->gameObject().layer();
    p.changeCount = t.changeCount();
    p.poseDirty = false;
    if (!p.shape) {
        // An empty hull stands nowhere; its owner is looked up again when it gets points.
        p.ownerDirty = true;
        return;
    }
    p.owner = owner;
    p.onOwnerObject = owner && &owner->rigidbody->gameObject() == &p.collider->gameObject();
    if (owner) owner->structureDirty = true;
    // A solid on a body gets no collision object of its own: it joins the owner's solids, and
    // structureDirty has RebuildBodies do the rest. Triggers and colliders without an owner
    // continue below and get their own object.
    if (owner && !p.isTrigger) {
        owner->solids.push_back(&p);
        return;
    }
    p.object = std::make_unique<btCollisionObject>();
    p.object->setCollisionShape(p.shape.get());
    p.object->setUserIndex(static_cast<int>(ActorKind::Collider));
    p.object->setUserPointer(&p);
    int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(flags);
    p.object->setWorldTransform(p.WorldPose());
    // Static colliders sleep like Bullet's static bodies: pairs of two sleeping objects keep
    // their contacts untested. Moving one by code wakes it for a step (ApplyPoses).
    p.object->forceActivationState(owner ? ACTIVE_TAG : ISLAND_SLEEPING);
    if (owner) owner->triggers.push_back(&p);
    m_scene->AddObject(*p.object);
}

// Undoes Attach, and does nothing to a proxy that is not attached. Having an own object tells an
// owned trigger from an owned solid, so the list is chosen before the object is reset.
void PhysicsWorld::Detach(ColliderProxy& p) {
    if (PhysicsBody* owner = p.owner) {
        auto& list = p.object ? owner->triggers : owner->solids;
        list.erase(std::remove(list.begin(), list.end(), &p), list.end());
        if (!p.object && p.shape) {
            owner->DropSolidShape();
            owner->compound->removeChildShape(p.shape.get());
        }
        owner->structureDirty = true;
    }
    if (p.object) {
        // The Bullet world holds a raw pointer to the object, so it is removed there before it is
        // destroyed.
        m_scene->RemoveObject(*p.object);
        p.object.reset();
    }
    p.owner = nullptr;
}

void PhysicsWorld::RebuildBodies() {
    for (auto& b : m_bodies) {
        if (b->structureDirty)
            b->Rebuild();
        else if (b->settingsDirty)
            b->ApplySettings();
        if (b->refilter) b->Refilter();
    }
    for (auto& p : m_colliders) {
        if (!p->refilter) continue;
        p->refilter = false;
        if (!p->object) continue;
        // The pair cache never asks the filter again about a pair it holds. Taking the object out
        // drops its pairs, and adding it back forms them under the current rules.
        m_scene->RemoveObject(*p->object);
        m_scene->AddObject(*p->object);
    }
}

// Orders bodies by their number of ancestors, so a parent's body comes before those below it.
// Depths 0, 2, 1 become 0, 1, 2: the last is lifted out, 2 shifts right, and the loop stops at 0.
void PhysicsWorld::SortBodies() {
    for (auto& b : m_bodies) {
        b->depth = 0;
        for (const Transform* t = b->rigidbody->transform().parent(); t; t = t->parent()) ++b->depth;
    }
    // A stable insertion sort: the list is nearly always in order already, and unlike
    // std::stable_sort it needs no buffer, so a collider resized every frame allocates nothing.
    for (size_t i = 1; i < m_bodies.size(); ++i) {
        if (m_bodies[i - 1]->depth <= m_bodies[i]->depth) continue;
        std::unique_ptr<PhysicsBody> moving = std::move(m_bodies[i]);
        size_t j = i;
        // Compares with moving, because the slot it came from is now null.
        for (; j > 0 && m_bodies[j - 1]->depth > moving->depth; --j) m_bodies[j] = std::move(m_bodies[j - 1]);
        m_bodies[j] = std::move(moving);
    }
}

void PhysicsWorld::UpdateJoints() {
    for (auto& j : m_joints) {
        Rigidbody* own = j->joint->gameObject().GetComponent<Rigidbody>();
        Rigidbody* other = j->joint->m_connectedBody.Get();
        j->Update(own ? own->m_body : nullptr, other ? other->m_body : nullptr);
    }
}

// A solid has no object of its own, so its owner is refiltered instead. A proxy with neither is
// left unflagged, since attaching it forms its pairs afresh.
void PhysicsWorld::RequestRefilter(Collider& c) {
    m_dirty = true;
    ColliderProxy* p = c.m_proxy;
    if (!p) return;
    if (p->object)
        p->refilter = true;
    else if (p->owner)
        p->owner->refilter = true;
}

// --- registration ---------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& rb) {
    // The component's back pointer marks it as registered, so a second call does nothing.
    if (rb.m_body) return;
    auto b = std::make_unique<PhysicsBody>(*this, rb);
    rb.m_body = b.get();
    m_bodies.push_back(std::move(b));
    m_dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    PhysicsBody* b = rb.m_body;
    if (!b) return;
    // Saves the last simulated velocities, which the Rigidbody reports while it has no live body.
    if (b->body) {
        rb.m_velocity = FromBt(b->body->getLinearVelocity());
        rb.m_angularVelocity = FromBt(b->body->getAngularVelocity());
    }
    // Both links are cut now, but the PhysicsBody stays in m_bodies until Flush. Adding the
    // Rigidbody again before then makes a second one.
    rb.m_body = nullptr;
    b->rigidbody = nullptr;
    m_dirty = true;
}

void PhysicsWorld::MarkBodyChanged(Rigidbody& rb) {
    if (!rb.m_body) return;
    rb.m_body->settingsDirty = true;
    m_dirty = true;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.m_proxy) return;
    auto p = std::make_unique<ColliderProxy>(*this, c);
    c.m_proxy = p.get();
    m_colliders.push_back(std::move(p));
    m_dirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderProxy* p = c.m_proxy;
    if (!p) return;
    c.m_proxy = nullptr;
    // The proxy may stay in the scene until Flush; meanwhile ProxiesTouch refuses a dead proxy.
    p->collider = nullptr;
    m_contacts->Forget(c.Id());
    m_dirty = true;
}

void PhysicsWorld::MarkColliderChanged(Collider& c) {
    if (!c.m_proxy) return;
    // Only the shape is marked, so AttachColliders normally puts the collider back on the same
    // owner without a search.
    c.m_proxy->shapeDirty = true;
    m_dirty = true;
}

void PhysicsWorld::AddJoint(CharacterJoint& j) {
    if (j.m_link) return;
    auto link = std::make_unique<JointLink>(*this, j);
    j.m_link = link.get();
    m_joints.push_back(std::move(link));
    m_dirty = true;
}

void PhysicsWorld::RemoveJoint(CharacterJoint& j) {
    JointLink* link = j.m_link;
    if (!link) return;
    j.m_link = nullptr;
    // The link outlives this call and is erased by RemoveDeadJoints.
    link->joint = nullptr;
    m_dirty = true;
}

void PhysicsWorld::MarkJointChanged(CharacterJoint& j) {
    if (!j.m_link) return;
    j.m_link->Reset();
    m_dirty = true;
}

}  // namespace Engine
