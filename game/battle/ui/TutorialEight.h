#pragma once
#include "engine/core/Component.h"

namespace Engine {
class RectTransform;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// The hint to drag: a finger image moving along a figure eight lying on its side, until
/// the level driver switches its object off at the first touch.
class TutorialEight final : public Engine::Component {
public:
    void OnUpdate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<Engine::RectTransform> m_fingerRT;
    /// Seconds per loop of the eight.
    float m_cycle = 1.6f;
    /// Half the width of the eight, in canvas units.
    float m_radius = 80.0f;
    float m_time = 0.0f;
};

}  // namespace CorpsBattle
