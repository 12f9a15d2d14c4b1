#include "game/base_system/LogoScene.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"

namespace Logo {

void LogoScene::Describe(Engine::TypeInfo& t) { t.Field("m_images", &LogoScene::m_images); }

void LogoScene::OnFirstFrame() { StartRoutine(CoLogo()); }

Engine::Routine LogoScene::CoLogo() {
    co_await CoFadeImages(0.0f, 1.0f, FADE_TIME);
    co_await Engine::WaitSeconds(WAIT_TIME);
    co_await CoFadeImages(1.0f, 0.0f, FADE_TIME);
    Engine::World::Current().scenes().LoadScene(NEXT_SCENE_NAME);
}

Engine::Routine LogoScene::CoFadeImages(float startAlpha, float endAlpha, float span) {
    float t = 0.0f;
    while (t <= span) {
        SetImagesAlpha(startAlpha + (endAlpha - startAlpha) * Engine::Clamp01(t / span));
        t += Engine::Time::deltaTime();
        co_await Engine::WaitFrame();
    }
    SetImagesAlpha(endAlpha);
}

void LogoScene::SetImagesAlpha(float alpha) {
    for (auto& h : m_images)
        if (Engine::Image* image = h.Get()) {
            Engine::Color c = image->color();
            c.a = alpha;
            image->SetColor(c);
        }
}

}  // namespace Logo
