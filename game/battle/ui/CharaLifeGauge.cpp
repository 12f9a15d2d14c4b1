#include "game/battle/ui/CharaLifeGauge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ui/GaugePlacement.h"

namespace CorpsBattle {

void CharaLifeGauge::Describe(Engine::TypeInfo& t) {
    t.Field("m_barMask", &CharaLifeGauge::m_barMask).Field("m_barEmptyRT", &CharaLifeGauge::m_barEmptyRT);
}

void CharaLifeGauge::Setup(Engine::GameObject* objTarget, const Engine::Vec3& offset, const Engine::Color& barColor) {
    m_objTarget = objTarget;
    m_offset = offset;
    if (Engine::Image* bar = m_barMask.Get()) bar->SetColor(barColor);
    if (objTarget) m_lastPosition = objTarget->transform().position();
}

void CharaLifeGauge::OnFirstFrame() {
    m_myRectTr = gameObject().GetComponent<Engine::RectTransform>();
    if (Engine::RectTransform* empty = m_barEmptyRT.Get()) m_barSize = empty->rect().Size();
    m_canvasSize = CanvasSizeOf(m_barMask.Get());
    m_nowValue = 1.0f;
    SetValue(1.0f);
    // Hidden until the soldier's life first changes.
    gameObject().SetActive(false);
}

void CharaLifeGauge::SetValue(float newValue) {
    if (Engine::RectTransform* empty = m_barEmptyRT.Get())
        empty->SetOffsetMin({m_barSize.x * Engine::Clamp01(newValue), 0.0f});
    m_displayTime = DISPLAY_TIME;
    m_nowValue = newValue;
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
        // Start at the soldier, not sliding in from where the gauge was last shown.
        if (Engine::GameObject* target = m_objTarget.Get()) m_lastPosition = target->transform().position();
    }
}

void CharaLifeGauge::OnUpdate() {
    Engine::GameObject* target = m_objTarget.Get();
    if (!target) return;
    // A fallen soldier lies on the ground: the gauge comes down with him.
    Engine::Vec3 anchor = target->transform().position() + (m_nowValue <= 0.0f ? m_offset * 0.5f : m_offset);
    m_lastPosition = (anchor + m_lastPosition) * 0.5f;
    Place(m_lastPosition);
    if (m_nowValue >= 1.0f) {
        m_displayTime -= Engine::Time::deltaTime();
        if (m_displayTime <= 0.0f) gameObject().SetActive(false);
    }
}

void CharaLifeGauge::Place(const Engine::Vec3& world) {
    Engine::RectTransform* rect = m_myRectTr.Get();
    Engine::Vec3 v;
    if (rect && MainCameraViewportPoint(world, v)) rect->SetAnchoredPosition(GaugeCanvasPosition(m_canvasSize, v));
}

}  // namespace CorpsBattle
