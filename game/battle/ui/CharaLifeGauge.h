#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {
class Image;
class RectTransform;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// A soldier's coloured life bar: floats above the soldier, shows up when the life changes
/// and hides again a while after the soldier is back to full life.
class CharaLifeGauge final : public Engine::Component {
public:
    /// How long a full gauge stays visible, in seconds.
    static constexpr float DISPLAY_TIME = 1.0f;

    /// Follows objTarget at a world offset, with the bar in barColor.
    void Setup(Engine::GameObject* objTarget, const Engine::Vec3& offset, const Engine::Color& barColor);
    /// newValue: life over maximum life; shows the gauge if hidden.
    void SetValue(float newValue);

    float nowValue() const { return m_nowValue; }
    float displayTime() const { return m_displayTime; }

    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    void Place(const Engine::Vec3& world);

    Engine::Handle<Engine::Image> m_barMask;
    Engine::Handle<Engine::RectTransform> m_barEmptyRT;
    Engine::Vec2 m_barSize;
    Engine::Handle<Engine::GameObject> m_objTarget;
    Engine::Vec3 m_offset;
    Engine::Handle<Engine::RectTransform> m_myRectTr;
    float m_displayTime = 0.0f;
    float m_nowValue = 1.0f;
    Engine::Vec2 m_canvasSize;
    Engine::Vec3 m_lastPosition;
};

}  // namespace CorpsBattle
