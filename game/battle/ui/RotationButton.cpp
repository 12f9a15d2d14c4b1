#include "game/battle/ui/RotationButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/characters/PlayerChara2nd.h"
#include "game/battle/core/CorpsGameMaster.h"

namespace CorpsBattle {

void RotationButton::Describe(Engine::TypeInfo& t) {
    t.Field("m_buttonRT", &RotationButton::m_buttonRT)
        .Field("m_canvasGroup", &RotationButton::m_canvasGroup)
        .Field("m_coveredAlpha", &RotationButton::m_coveredAlpha);
}

Engine::RectTransform* RotationButton::buttonRT() const { return m_buttonRT.Get(); }

void RotationButton::OnFirstFrame() {
    Engine::RectTransform* button = m_buttonRT.Get();
    if (!button) return;
    Engine::Vec2 shown = button->anchoredPosition();
    m_showingPosition = {shown.x, shown.y, 0.0f};
    // Anchored to a screen edge and placed inside it, the mirror lies outside the screen.
    m_hidingPosition = {-shown.x, shown.y, 0.0f};
    button->SetAnchoredPosition({m_hidingPosition.x, m_hidingPosition.y});
}

bool RotationButton::CoversScreenPoint(const Engine::Vec3& screen) const {
    Engine::RectTransform* button = m_buttonRT.Get();
    if (!button) return false;
    Engine::Vec2 corners[4];
    button->GetWorldCorners(corners);
    return screen.z > 0.0f && screen.x >= corners[0].x && screen.x <= corners[2].x && screen.y >= corners[0].y &&
           screen.y <= corners[2].y;
}

bool RotationButton::HeroIsBehind() const {
    CorpsGameMaster* master = CorpsGameMaster::Instance();
    PlayerChara2nd* hero = master ? master->PlayerChara() : nullptr;
    const Engine::Camera* camera = Engine::Camera::main();
    if (!hero || !camera) return false;
    // His feet, his middle and his head: any of them behind the button hides too much of him.
    const Engine::Vec3 feet = hero->transform().position();
    for (float height : {0.0f, 0.9f, 1.8f}) {
        if (CoversScreenPoint(camera->WorldToScreenPoint(feet + Engine::Vec3{0.0f, height, 0.0f}))) return true;
    }
    return false;
}

void RotationButton::OnUpdate() {
    Engine::CanvasGroup* group = m_canvasGroup.Get();
    if (!group) return;
    const float target = m_isShowing && HeroIsBehind() ? m_coveredAlpha : 1.0f;
    const float step = (1.0f - m_coveredAlpha) * Engine::Time::deltaTime() / FADE_TIME;
    m_alpha = target < m_alpha ? std::max(target, m_alpha - step) : std::min(target, m_alpha + step);
    group->SetAlpha(m_alpha);
}

void RotationButton::Show() {
    if (m_isShowing) return;
    StartSlide(m_showingPosition);
    m_isShowing = true;
}

void RotationButton::Hide() {
    if (!m_isShowing) return;
    StartSlide(m_hidingPosition);
    m_isShowing = false;
}

void RotationButton::StartSlide(const Engine::Vec3& target) {
    Engine::RectTransform* button = m_buttonRT.Get();
    if (!button) return;
    // A slide under way goes on; this one starts later, ends later and so has the last word.
    StartRoutine(CoAnimation(button->anchoredPosition(), {target.x, target.y}));
}

Engine::Routine RotationButton::CoAnimation(Engine::Vec2 startPos, Engine::Vec2 endPos) {
    float t = 0.0f;
    do {
        t += Engine::Time::deltaTime();
        // 1 - cos eases in: the button sets off gently and arrives at full speed.
        float a = 1.0f - std::cos(Engine::Clamp01(t / SLIDE_TIME) * Engine::PI * 0.5f);
        if (Engine::RectTransform* button = m_buttonRT.Get())
            button->SetAnchoredPosition(startPos + (endPos - startPos) * a);
        co_await Engine::WaitFrame();
    } while (t < SLIDE_TIME);
}

}  // namespace CorpsBattle
