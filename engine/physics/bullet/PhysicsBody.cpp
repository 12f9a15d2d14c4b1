#include "engine/physics/bullet/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/SameBits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/ColliderProxy.h"

namespace Engine {

btSphereShape PhysicsBody::s_placeholder(0.01f);

namespace {
constexpr float MIN_MASS = 1e-4f;
// Below these speeds (units/s, rad/s) for two seconds a body falls asleep.
constexpr float SLEEP_LINEAR = 0.1f;
constexpr float SLEEP_ANGULAR = 0.1f;

bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
    return std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

/// Bullet's damping d scales velocity by (1 - d)^dt; drag k asks for exp(-k dt).
btScalar DampingOf(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }
}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& w, Rigidbody& rb)
    : world(w), rigidbody(&rb), id(rb.Id()), compound(std::make_unique<btCompoundShape>(true, 4)) {}

PhysicsBody::~PhysicsBody() {
    if (m_inScene) world.scene().RemoveBody(*body);
}

btTransform PhysicsBody::PoseFromObject(const Vec3& position, const Quat& rotation) const {
    return ToBt(position + rotation * com, rotation);
}

void PhysicsBody::Rebuild() {
    const Transform& t = rigidbody->transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);

    Vec3 weighted;
    float total = 0.0f;
    for (ColliderProxy* s : solids) {
        s->local = s->PoseRelativeTo(p, q);
        weighted += FromBt(s->local.getOrigin()) * s->volume;
        total += s->volume;
    }
    com = total > 0.0f ? weighted / total : Vec3();
    // One solid on the body's own object, turned as the object is: the body takes its shape
    // and frame, and the pair work of a compound is saved.
    m_direct = solids.size() == 1 && solids[0]->onOwnerObject && solids[0]->shape &&
               std::fabs(solids[0]->local.getRotation().getW()) > 1.0f - 1e-7f;
    if (m_direct) com = FromBt(solids[0]->local.getOrigin());
    for (ColliderProxy* s : solids) {
        s->local.setOrigin(s->local.getOrigin() - ToBt(com));
        s->poseDirty = false;
        compound->addChildShape(s->local, s->shape.get());
    }
    if (solids.empty()) compound->addChildShape(btTransform::getIdentity(), &s_placeholder);
    for (ColliderProxy* tr : triggers) {
        tr->local = tr->PoseRelativeTo(p, q);
        tr->local.setOrigin(tr->local.getOrigin() - ToBt(com));
        tr->poseDirty = false;
    }

    btTransform pose = PoseFromObject(p, q);
    if (!body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get());
        info.m_startWorldTransform = pose;
        body = std::make_unique<btRigidBody>(info);
        body->setUserIndex(static_cast<int>(ActorKind::Body));
        body->setUserPointer(this);
        body->setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
        body->setLinearVelocity(ToBt(rigidbody->m_velocity));
        body->setAngularVelocity(ToBt(rigidbody->m_angularVelocity));
    }
    body->setCollisionShape(m_direct ? solids[0]->shape.get() : compound.get());
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    changeCount = t.changeCount();
    structureDirty = false;
    ++revision;
    ApplySettings();
    Refilter();
    PlaceTriggers();
}

ColliderProxy* PhysicsBody::SolidAt(int childIndex) const {
    if (m_direct && childIndex < 0) return solids[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return nullptr;
    return solids[static_cast<size_t>(childIndex)];
}

void PhysicsBody::DropSolidShape() {
    if (!m_direct) return;
    m_direct = false;
    body->setCollisionShape(compound.get());
}

void PhysicsBody::SetMassProperties() {
    if (m_kinematic) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        float mass = std::max(rigidbody->m_mass, MIN_MASS);
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (hasSolids()) compound->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
    }
    body->updateInertiaTensor();
}

void PhysicsBody::ApplySettings() {
    const Rigidbody& rb = *rigidbody;
    bool wasKinematic = m_kinematic;
    m_kinematic = rb.m_isKinematic;
    int flags =
        body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (m_kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    SetMassProperties();

    bool gravity = rb.m_useGravity && !m_kinematic;
    int bodyFlags = body->getFlags();
    body->setFlags(gravity ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(gravity ? ToBt(world.gravity()) : btVector3(0, 0, 0));
    body->setDamping(DampingOf(rb.m_drag), DampingOf(rb.m_angularDrag));
    btVector3 free(rb.freezeRotationX() ? 0.0f : 1.0f, rb.freezeRotationY() ? 0.0f : 1.0f,
                   rb.freezeRotationZ() ? 0.0f : 1.0f);
    body->setAngularFactor(free);
    body->setAngularVelocity(body->getAngularVelocity() * free);
    if (m_kinematic) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    settingsDirty = false;
    // Bullet sorts bodies into static and moving ones when they enter its world.
    if (m_inScene && wasKinematic != m_kinematic) Refilter();
}

void PhysicsBody::Refilter() {
    if (m_inScene) world.scene().RemoveBody(*body);
    world.scene().AddBody(*body);
    m_inScene = true;
    refilter = false;
}

void PhysicsBody::TeleportToTransform() {
    const Transform& t = rigidbody->transform();
    btTransform pose = PoseFromObject(t.position(), t.rotation());
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    if (!m_kinematic) body->activate(true);
    changeCount = t.changeCount();
}

bool PhysicsBody::ApplyPendingMove() {
    Rigidbody& rb = *rigidbody;
    if (!rb.m_hasMovePosition && !rb.m_hasMoveRotation) return false;
    const btTransform& now = body->getWorldTransform();
    Quat nowRotation = FromBt(now.getRotation());
    Quat q = rb.m_hasMoveRotation ? rb.m_moveRotation.Normalized() : nowRotation;
    Vec3 p = rb.m_hasMovePosition ? rb.m_movePosition : FromBt(now.getOrigin()) - nowRotation * com;
    btTransform pose = PoseFromObject(p, q);
    body->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the start of the move, so Bullet
    // derives its velocity from it and it pushes what it sweeps through.
    if (!m_kinematic) {
        body->setInterpolationWorldTransform(pose);
        body->activate(true);
    }
    rb.m_hasMovePosition = rb.m_hasMoveRotation = false;
    movedThisStep = true;
    return true;
}

void PhysicsBody::WriteToTransform() {
    const btTransform& pose = body->getWorldTransform();
    Quat q = FromBt(pose.getRotation());
    Transform& t = rigidbody->transform();
    const Vec3 p = FromBt(pose.getOrigin()) - q * com;
    // A body at rest writes the pose its transform already holds, bit for bit: writing it
    // again would only mark the whole subtree (a character's skeleton) as moved.
    if (!t.parent() && t.changeCount() == changeCount && SameBits(t.localPosition(), p) &&
        SameBits(t.localRotation(), q.Normalized()))
        return;
    t.SetPositionAndRotation(p, q);
    changeCount = t.changeCount();
}

void PhysicsBody::UpdateChildPoses() {
    const Transform& t = rigidbody->transform();
    bool compoundChanged = false;
    auto update = [&](ColliderProxy& c, int childIndex) {
        if (!c.poseDirty) return;
        c.poseDirty = false;
        if (c.onOwnerObject) return;
        btTransform rel = c.PoseRelativeTo(t.position(), t.rotation());
        rel.setOrigin(rel.getOrigin() - ToBt(com));
        if (Near(rel, c.local)) return;
        c.local = rel;
        if (childIndex >= 0) {
            compound->updateChildTransform(childIndex, rel, false);
            compoundChanged = true;
        }
    };
    for (size_t i = 0; i < solids.size(); ++i) update(*solids[i], static_cast<int>(i));
    for (ColliderProxy* tr : triggers) update(*tr, -1);
    if (compoundChanged) compound->recalculateLocalAabb();
}

void PhysicsBody::PlaceTriggers() {
    if (triggers.empty()) return;
    const btTransform& pose = body->getWorldTransform();
    // A sleeping body's triggers sleep too, so that pairs of sleeping and static objects
    // keep their contacts without being tested again.
    const bool active = body->isActive();
    for (ColliderProxy* tr : triggers) {
        btTransform placed = pose * tr->local;
        // Only active objects' bounds are refreshed by the step: a sleeping one that moves
        // (its part of the body turned) has them refreshed here.
        const bool moved = !active && !Near(placed, tr->object->getWorldTransform());
        tr->object->setWorldTransform(placed);
        tr->object->forceActivationState(active ? ACTIVE_TAG : ISLAND_SLEEPING);
        if (moved) world.scene().world().updateSingleAabb(tr->object.get());
    }
}

}  // namespace Engine
