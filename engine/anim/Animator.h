#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorBinding.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

class TypeInfo;

/// Where an animator is in one of its states.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;         ///< same as shortNameHash: controllers have one layer
    float normalizedTime = 0.0f;  ///< whole loops plus the fraction of the current one
    float length = 0.0f;          ///< clip length in seconds
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view name) const { return AnimatorNameHash(name) == shortNameHash; }
};

/// Plays an AnimatorController on the bones below its object. Advanced once per frame by
/// the AnimationSystem with the game delta: state times, transitions, the blended pose,
/// clip events (a method called by name on this object's components), then root motion.
///
/// Root motion: with applyRootMotion on, a component of this object whose
/// WantsAnimatorMove() is true gets OnAnimatorMove() and reads deltaPosition() /
/// rootPosition(); when none wants it, the animator moves its own transform.
class Animator final : public Component {
public:
    static void Describe(TypeInfo& t);
    /// The hash by which states and parameters are named (stable 32-bit FNV-1a).
    static int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }
    /// Replaces the controller; the animator restarts in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool applyRootMotion() const { return m_applyRootMotion; }
    void SetApplyRootMotion(bool on) { m_applyRootMotion = on; }
    /// Multiplies the game delta of every step (0 freezes the animator; below 0 reads as 0).
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    /// Switches to the state at once (no blend), from normalizedTime.
    void Play(int stateHash, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, float normalizedTime = 0.0f) {
        Play(StringToHash(stateName), normalizedTime);
    }
    /// Blends into the state over normalizedDuration × the current state's length.
    void CrossFade(int stateHash, float normalizedDuration, float normalizedOffset = 0.0f);
    void CrossFade(std::string_view stateName, float normalizedDuration, float normalizedOffset = 0.0f) {
        CrossFade(StringToHash(stateName), normalizedDuration, normalizedOffset);
    }
    /// Blends into the state over `seconds`, starting it `offsetSeconds` into its clip.
    void CrossFadeInFixedTime(int stateHash, float seconds, float offsetSeconds = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, float offsetSeconds = 0.0f) {
        CrossFadeInFixedTime(StringToHash(stateName), seconds, offsetSeconds);
    }
    bool HasState(int stateHash) const { return m_controller && m_controller->FindState(stateHash) >= 0; }

    void SetBool(int hash, bool value);
    bool GetBool(int hash) const;
    /// Sets a trigger; it stays set until a transition that tests it is taken.
    void SetTrigger(int hash);
    void ResetTrigger(int hash);
    void SetFloat(int hash, float value);
    float GetFloat(int hash) const;
    void SetInteger(int hash, int value);
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    /// The state being blended in; an empty info when not in a transition.
    AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// Weight of the next state in the current transition, 0 when none.
    float transitionWeight() const { return m_inTransition ? TransitionWeight() : 0.0f; }

    /// World displacement of the root during the last step.
    Vec3 deltaPosition() const { return m_deltaPosition; }
    /// World turn of the root during the last step (rootRotation = deltaRotation × rotation).
    Quat deltaRotation() const { return m_deltaRotation; }
    /// Where the root goes this step: the object's position plus deltaPosition.
    Vec3 rootPosition() const { return m_rootPosition; }
    Quat rootRotation() const { return m_rootRotation; }

    /// One evaluation step of `deltaTime` seconds of game time; the AnimationSystem calls it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

private:
    struct Playback {
        int state = -1;
        float time = 0.0f;      // seconds into the state, growing across loops
        float prevTime = 0.0f;  // time before the last step
        bool entered = false;   // events at exactly the start time still fire
    };
    struct Parameter {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    bool EnsureReady();
    void ResetState();
    Playback StartPlayback(int state, float normalizedTime) const;
    void StepTimes(float dt);
    void CheckTransitions();
    bool TransitionReady(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t) const;
    void TakeTransition(const AnimatorTransition& t);
    void StartBlend(int state, float seconds, float normalizedOffset);
    float TransitionWeight() const;
    float ClipTime(const Playback& p) const;
    void FireEvents(const Playback& p, uint32_t serial);
    void RootStep(const Playback& p, Vec3& dp, Quat& dq) const;
    void ApplyRootMotion(const Playback& a, const Playback& b, float weight);
    AnimatorStateInfo Info(const Playback& p) const;
    int ParameterIndex(int hash, AnimatorParameter::Type type) const;
    int StateIndex(int hash) const;

    // Designer-set.
    std::shared_ptr<const AnimatorController> m_controller;
    bool m_applyRootMotion = false;
    float m_speed = 1.0f;

    // Runtime.
    AnimatorBinding m_binding;
    std::vector<Parameter> m_params;
    Playback m_current, m_next;
    bool m_inTransition = false;
    float m_blendElapsed = 0.0f, m_blendDuration = 0.0f;
    bool m_ready = false;  // state and parameters made for m_controller
    bool m_needsBind = true;
    bool m_advancing = false;
    uint32_t m_serial = 0;  // bumped by every jump (Play, cross-fade, controller change)
    std::shared_ptr<const AnimatorController> m_pendingController;  // set during Advance
    bool m_hasPendingController = false;
    Vec3 m_deltaPosition, m_rootPosition;
    Quat m_deltaRotation, m_rootRotation;
    mutable std::vector<int> m_warned;  // unknown hashes already reported
};

}  // namespace Engine
