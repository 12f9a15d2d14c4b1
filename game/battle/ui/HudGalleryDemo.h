#pragma once
// Drives the HUD gallery scene: gives the stand-in characters their gauges and keeps
// them, the counter, the rotation button and the stars busy, so every HUD piece can be
// looked at in motion without a level around it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "engine/math/Color.h"

namespace Engine {
class RectTransform;
class Transform;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

class CharaLifeGauge;
class EvilsCountUI;
class MonsterLifeGauge;
class ResultStarsUI;
class RotationButton;

class HudGalleryDemo final : public Engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Routine CoDemo();

    Engine::Handle<Engine::RectTransform> m_inGameRT;
    Engine::TemplateRef m_monsterGaugeTemplate;
    Engine::TemplateRef m_charaGaugeTemplate;
    std::vector<Engine::Handle<Engine::Transform>> m_monsters;
    float m_monsterMaxLife = 120.0f;
    std::vector<Engine::Handle<Engine::GameObject>> m_soldiers;
    std::vector<Engine::Color> m_soldierColors;
    Engine::Handle<EvilsCountUI> m_evilsCount;
    Engine::Handle<RotationButton> m_rotationButton;
    Engine::Handle<ResultStarsUI> m_stars;
    float m_starsPercent = 0.8f;

    std::vector<Engine::Handle<MonsterLifeGauge>> m_monsterGauges;
    std::vector<Engine::Handle<CharaLifeGauge>> m_charaGauges;
};

}  // namespace CorpsBattle
