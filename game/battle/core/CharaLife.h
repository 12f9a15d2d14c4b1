#pragma once
#include "engine/core/Component.h"

namespace Engine {
class TypeInfo;
}

namespace CorpsBattle {

/// A character's life points. After any write through the setters,
/// 0 <= NowLife() <= MaxLife().
class CharaLife final : public Engine::Component {
public:
    float MaxLife() const { return m_maxLife; }
    /// Sets both the maximum and the current life: the character starts at full life.
    void SetMaxLife(float maxLife);
    float NowLife() const { return m_nowLife; }
    /// Clamped to [0, MaxLife()].
    void SetNowLife(float nowLife);
    /// NowLife / MaxLife in [0, 1]: the fill of a life gauge (0 while no maximum is set).
    float GetValue() const;
    bool IsFull() const { return m_maxLife <= m_nowLife; }

    static void Describe(Engine::TypeInfo& t);

private:
    float m_maxLife = 0.0f;
    float m_nowLife = 0.0f;
};

}  // namespace CorpsBattle
