#include "game/base_system/FadeManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/base_system/SingletonCreate.h"
#include "game/base_system/SystemManager.h"

namespace BaseSystem {

void FadeManager::Describe(Engine::TypeInfo&) {}

FadeManager* FadeManager::Create() { return CreateSingleton(instance, "FadeManager"); }

void FadeManager::OnCreate() {
    instance = this;
    Engine::Canvas* canvas = SystemManager::systemCanvas.Get();
    Engine::GameObject* go = Engine::World::Current().CreateObject("Fade", canvas ? &canvas->transform() : nullptr);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    m_fadeImage = go->AddComponent<Engine::Image>();
    Reset();
}

Engine::Color FadeManager::fadeColor() const {
    Engine::Image* image = m_fadeImage.Get();
    return image ? image->color() : DEFAULT_FADE_COLOR;
}

void FadeManager::SetFadeColor(const Engine::Color& color) {
    Engine::Image* image = m_fadeImage.Get();
    if (!image) return;
    image->SetColor({color.r, color.g, color.b, image->color().a});
}

void FadeManager::FadeIn(float time) { StartFade(1.0f, 0.0f, time); }
void FadeManager::FadeIn(const Engine::Color& color, float time) {
    SetFadeColor(color);
    FadeIn(time);
}
void FadeManager::FadeOut(float time) { StartFade(0.0f, 1.0f, time); }
void FadeManager::FadeOut(const Engine::Color& color, float time) {
    SetFadeColor(color);
    FadeOut(time);
}

Engine::Routine FadeManager::CoWaitFade() {
    while (IsFading()) co_await Engine::WaitFrame();
}

Engine::Routine FadeManager::Co_FadeIn(float time) {
    FadeIn(time);
    co_await CoWaitFade();
}
Engine::Routine FadeManager::Co_FadeIn(Engine::Color color, float time) {
    FadeIn(color, time);
    co_await CoWaitFade();
}
Engine::Routine FadeManager::Co_FadeOut(float time) {
    FadeOut(time);
    co_await CoWaitFade();
}
Engine::Routine FadeManager::Co_FadeOut(Engine::Color color, float time) {
    FadeOut(color, time);
    co_await CoWaitFade();
}

void FadeManager::Stop() {
    StopRoutine(m_fadeRoutine);
    m_fadeRoutine = {};
}

void FadeManager::Reset() {
    Stop();
    if (Engine::Image* image = m_fadeImage.Get()) {
        image->SetColor({DEFAULT_FADE_COLOR.r, DEFAULT_FADE_COLOR.g, DEFAULT_FADE_COLOR.b, 0.0f});
        image->SetEnabled(false);
    }
}

void FadeManager::SetEnableImage(bool isEnable) {
    if (Engine::Image* image = m_fadeImage.Get()) image->SetEnabled(isEnable);
}

void FadeManager::StartFade(float start, float end, float time) {
    Stop();
    m_fadeRoutine = StartRoutine(CoFade(start, end, time));
}

Engine::Routine FadeManager::CoFade(float start, float end, float time) {
    Engine::Color color = fadeColor();
    float elapsed = 0.0f;
    SetEnableImage(true);
    while (elapsed < time) {
        color.a = start + (end - start) * (elapsed / time);
        if (Engine::Image* image = m_fadeImage.Get()) image->SetColor(color);
        // Real time: the fade is not slowed by the time scale.
        elapsed += Engine::Time::unscaledDeltaTime();
        co_await Engine::WaitFrame();
    }
    color.a = end;
    if (Engine::Image* image = m_fadeImage.Get()) image->SetColor(color);
    if (end == 0.0f) SetEnableImage(false);
    m_fadeRoutine = {};
}

}  // namespace BaseSystem
