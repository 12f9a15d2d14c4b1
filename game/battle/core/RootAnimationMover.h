#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
class TypeInfo;
}

namespace CorpsBattle {

/// On an animated model below a character's rigid body: moves the body (a physics move)
/// by the animation's root motion, scaled by MoveScale. A scale of 0 pins the character in
/// place while the clip plays.
class RootAnimationMover final : public Engine::Component {
public:
    float MoveScale() const { return m_moveScale; }
    void SetMoveScale(float scale) { m_moveScale = scale; }

    void OnFirstFrame() override;
    void OnAnimatorMove() override;
    bool WantsAnimatorMove() const override { return true; }
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<Engine::Animator> m_animator;
    Engine::Handle<Engine::Rigidbody> m_rigidbody;
    float m_moveScale = 1.0f;
};

}  // namespace CorpsBattle
