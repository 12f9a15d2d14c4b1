#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace CorpsBattle {

/// The animator state and parameter names of the characters, hashed once for the
/// whole battle scene.
class AnimationDefine final : public Engine::Component {
public:
    static inline Engine::Handle<AnimationDefine> ms_instance;
    static AnimationDefine* Instance() { return ms_instance.Get(); }

    // States (played or cross-faded).
    const int State_Planting = Engine::Animator::StringToHash("Plant A Plant");
    const int State_Salute = Engine::Animator::StringToHash("Salute");
    const int State_Charge = Engine::Animator::StringToHash("Charge");
    const int State_Dying = Engine::Animator::StringToHash("Dying");
    const int State_HipHopDancing = Engine::Animator::StringToHash("Hip Hop Dancing");
    const int State_SalsaDancing = Engine::Animator::StringToHash("Salsa Dancing");
    const int State_StandingClap = Engine::Animator::StringToHash("Standing Clap");
    const int State_DrawArrow = Engine::Animator::StringToHash("Standing Draw Arrow");
    // Parameters (bools and triggers).
    const int Param_IsRunning = Engine::Animator::StringToHash("isRunning");
    const int Param_IsFighting = Engine::Animator::StringToHash("isFighting");
    const int Param_HasSword = Engine::Animator::StringToHash("hasSword");
    const int Param_StateIdle = Engine::Animator::StringToHash("Idle");
    const int Param_WalkForward = Engine::Animator::StringToHash("Walk Forward");
    const int Param_RunForward = Engine::Animator::StringToHash("Run Forward");
    const int Param_Jump = Engine::Animator::StringToHash("Jump");
    const int Param_Attack01 = Engine::Animator::StringToHash("Attack 01");
    const int Param_Attack02 = Engine::Animator::StringToHash("Attack 02");
    const int Param_TakeDamage = Engine::Animator::StringToHash("Take Damage");
    const int Param_Die = Engine::Animator::StringToHash("Die");

    void OnCreate() override { ms_instance = this; }
};

}  // namespace CorpsBattle
