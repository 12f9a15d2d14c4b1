#include "game/battle/ui/FailedScreen.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CorpsBattle {

void FailedScreen::Describe(Engine::TypeInfo& t) {
    t.Field("m_screen", &FailedScreen::m_screen).Field("m_textRT", &FailedScreen::m_textRT);
}

void FailedScreen::OnFirstFrame() {
    StartRoutine(CoFadeBackground());
    StartRoutine(CoDropTitle());
}

Engine::Routine FailedScreen::CoFadeBackground() {
    Engine::Image* screen = m_screen.Get();
    if (!screen) co_return;
    // The scene's alpha is where the fade ends.
    const Engine::Color color = screen->color();
    float t = 0.0f;
    while (t < FADE_TIME) {
        t += Engine::Time::deltaTime();
        if (Engine::Image* image = m_screen.Get())
            image->SetColor({color.r, color.g, color.b, color.a * Engine::Clamp01(t / FADE_TIME)});
        co_await Engine::WaitFrame();
    }
}

Engine::Routine FailedScreen::CoDropTitle() {
    Engine::RectTransform* title = m_textRT.Get();
    if (!title) co_return;
    const Engine::Vec2 rest = title->anchoredPosition();
    Engine::Vec2 pos{rest.x, TITLE_START_Y};
    // The speed is in units per frame, as the drop was tuned.
    float speed = 0.0f;
    m_bounceCount = 0;
    title->SetAnchoredPosition(pos);
    while (m_bounceCount < TITLE_BOUNCES) {
        if (pos.y >= rest.y) {
            speed -= TITLE_GRAVITY * Engine::Time::deltaTime();
            pos.y += speed;
            if (Engine::RectTransform* rt = m_textRT.Get()) rt->SetAnchoredPosition(pos);
            co_await Engine::WaitFrame();
            continue;
        }
        pos.y = rest.y;
        speed *= TITLE_BOUNCE;
        if (Engine::RectTransform* rt = m_textRT.Get()) rt->SetAnchoredPosition(pos);
        ++m_bounceCount;
        co_await Engine::WaitFrame();
        co_await Engine::WaitFrame();
    }
}

}  // namespace CorpsBattle
