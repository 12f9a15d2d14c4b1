#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/physics/bullet/BulletMath.h"

namespace Engine {

class CharacterJoint;
class PhysicsBody;
class PhysicsWorld;

/// The physics world's record of one enabled CharacterJoint: a cone-twist constraint made
/// when both bodies are live and made again whenever either is rebuilt. The joint frame
/// is kept in each object's space from the first time it is made, so a rebuild keeps the
/// original rest pose.
class JointLink {
public:
    JointLink(PhysicsWorld& world, CharacterJoint& joint);
    ~JointLink();
    JointLink(const JointLink&) = delete;
    JointLink& operator=(const JointLink&) = delete;

    bool dead() const { return joint == nullptr; }
    /// Whether the constraint stands on these bodies at their current revisions.
    bool UsesBody(const PhysicsBody* body) const { return body && (body == m_bodyA || body == m_bodyB); }
    /// Makes (or re-makes) the constraint when it is stale and both bodies are live.
    void Update(PhysicsBody* bodyA, PhysicsBody* bodyB);
    void Remove();
    /// Takes the bodies' poses at the next making as the rest pose again.
    void Reset() {
        dirty = true;
        m_framesCaptured = false;
    }

    PhysicsWorld& world;
    CharacterJoint* joint;
    bool dirty = true;

private:
    void CaptureFrames(PhysicsBody& a, PhysicsBody* b);

    std::unique_ptr<btConeTwistConstraint> m_constraint;
    PhysicsBody* m_bodyA = nullptr;
    PhysicsBody* m_bodyB = nullptr;
    uint32_t m_revisionA = 0;
    uint32_t m_revisionB = 0;
    bool m_framesCaptured = false;
    btTransform m_frameInA;  // joint frame in A's object space
    btTransform m_frameInB;  // in B's object space, or in the world without B
};

}  // namespace Engine
