#pragma once
#include "engine/core/Component.h"

namespace Engine {
class TypeInfo;
}

namespace CorpsBattle {

/// Flags raised by events inside animation clips ("AnimEvent_Idle", "AnimEvent_Next",
/// "AnimEvent_Action"). The character clears a flag before it starts a clip and polls it
/// afterwards; a flag stays raised until the character clears it.
class AnimEventReceiver final : public Engine::Component {
public:
    void AnimEvent_Idle() { m_flagIdle = true; }
    /// The end of a clip, after which the next step may begin.
    void AnimEvent_Next() { m_flagNext = true; }
    /// The moment of a hit or of releasing an arrow.
    void AnimEvent_Action() { m_flagAction = true; }

    bool FlagIdle() const { return m_flagIdle; }
    void SetFlagIdle(bool on) { m_flagIdle = on; }
    bool FlagNext() const { return m_flagNext; }
    void SetFlagNext(bool on) { m_flagNext = on; }
    bool FlagAction() const { return m_flagAction; }
    void SetFlagAction(bool on) { m_flagAction = on; }

    static void Describe(Engine::TypeInfo& t);

private:
    bool m_flagIdle = false;
    bool m_flagNext = false;
    bool m_flagAction = false;
};

}  // namespace CorpsBattle
