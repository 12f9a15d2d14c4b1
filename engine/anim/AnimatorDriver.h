#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class Animator;
class TypeInfo;

/// A debug component that drives the first Animator on its object or below it from data,
/// so that a scene (a model gallery, a test stage) shows a controller's states without
/// game code. On the first frame it plays `m_state` (when set) and sets every bool named
/// in `m_bools`; it fires `m_trigger` (when set) after `m_triggerDelay` seconds. With an
/// `m_interval` above 0 both repeat: the state is cross-faded in again and the trigger
/// fired again every `m_interval` seconds.
class AnimatorDriver final : public Component {
public:
    static void Describe(TypeInfo& t);
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    static constexpr float REPLAY_BLEND_SECONDS = 0.15f;

    std::string m_state;
    std::vector<std::string> m_bools;
    std::string m_trigger;
    float m_triggerDelay = 0.0f;
    float m_interval = 0.0f;

    Handle<Animator> m_animator;
    int m_stateHash = 0;
    int m_triggerHash = 0;
    float m_untilReplay = 0.0f;
    float m_untilTrigger = 0.0f;
    bool m_triggerPending = false;
};

}  // namespace Engine
