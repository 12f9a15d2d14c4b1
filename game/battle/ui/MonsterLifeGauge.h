#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {
class Graphic;
class Image;
class RectTransform;
class Transform;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// A monster's life bar, as long as the monster's maximum life: eases down on every hit,
/// hides while its monster is off screen and goes away with the monster's body.
class MonsterLifeGauge final : public Engine::Component {
public:
    /// Follows the local point `offset` of tr (so it scales with the body).
    void SetMonster(Engine::Transform* tr, const Engine::Vec3& offset, float maxLife);
    void SetCurrentLife(float currentLife);
    /// Eases the bar's fill to newValue over half a second.
    Engine::Routine CoGaugeAnim(float newValue);

    bool isVisible() const { return m_isVisible; }
    float maxLife() const { return m_maxLife; }

    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    void SetFill(float value);

    Engine::Handle<Engine::Transform> m_3dobjTr;
    Engine::Vec3 m_localOffset;
    Engine::Handle<Engine::Image> m_imageBar;
    std::vector<Engine::Handle<Engine::Graphic>> m_graphics;
    bool m_isVisible = true;
    Engine::Vec2 m_canvasSize;
    Engine::Handle<Engine::RectTransform> m_rect;
    float m_maxLife = 1.0f;
    float m_nowLife = 1.0f;
};

}  // namespace CorpsBattle
