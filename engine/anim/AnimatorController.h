#pragma once
// The state machine an Animator runs: parameters, states (each playing one clip) and the
// transitions between them. Read from assets/anim/controllers/*.json and shared by every
// animator that names it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {

class Data;

/// The animator's 32-bit hash of a state or parameter name (FNV-1a; stable across runs).
int AnimatorNameHash(std::string_view name);

struct AnimatorParameter {
    enum class Type { Float, Int, Bool, Trigger };
    std::string name;
    int hash = 0;
    Type type = Type::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = 0;  ///< index into the controller's parameters
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;
    int from = ANY_STATE;  ///< state index, or ANY_STATE
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             ///< normalised time of the source state
    float duration = 0.0f;             ///< blend time in seconds
    float offset = 0.0f;               ///< normalised start time of the target state
    bool canTransitionToSelf = false;  ///< any-state transitions only
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    std::shared_ptr<const AnimationClip> clip;  ///< may be null: an empty state of one second
    float speed = 1.0f;
    bool loop = false;
    std::vector<int> transitions;  ///< indices of the transitions leaving this state, in order

    float length() const { return clip ? clip->length : 1.0f; }
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;  ///< checked before the current state's, in order
    int defaultState = 0;

    /// Index of the state with this name hash, or -1.
    int FindState(int hash) const;
    /// Index of the parameter with this name hash, or -1.
    int FindParameter(int hash) const;
};

/// Builds a controller from its JSON data, loading the clips it names through Resources;
/// nullptr and `error` (naming the field) when anything is wrong.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const Data& data, const std::string& name,
                                                                  std::string& error);
/// Reads a controller file of the assets folder ("anim/controllers/Sample").
std::shared_ptr<const AnimatorController> LoadAnimatorControllerFile(const std::string& path, std::string& error);

/// Lets Resources load AnimationClip and AnimatorController assets (idempotent).
void RegisterAnimationAssets();

}  // namespace Engine
