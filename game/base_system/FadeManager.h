#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace Engine {
class TypeInfo;
}

namespace BaseSystem {

/// Covers the whole screen with one flat colour on the system canvas and animates its
/// opacity in real time: fade-out to opaque, fade-in to transparent.
class FadeManager final : public Engine::Component {
public:
    static constexpr float DEFAULT_FADE_TIME = 0.5f;
    static constexpr Engine::Color DEFAULT_FADE_COLOR{0.0f, 0.0f, 0.0f, 1.0f};

    static inline Engine::Handle<FadeManager> instance;
    static FadeManager* Create();
    static FadeManager* Instance() { return instance.Get(); }

    Engine::Color fadeColor() const;
    /// Sets the colour, keeping the current alpha.
    void SetFadeColor(const Engine::Color& color);

    void FadeIn(float time = DEFAULT_FADE_TIME);
    void FadeIn(const Engine::Color& color, float time = DEFAULT_FADE_TIME);
    void FadeOut(float time = DEFAULT_FADE_TIME);
    void FadeOut(const Engine::Color& color, float time = DEFAULT_FADE_TIME);
    /// Routines that start the fade and end when it has finished.
    Engine::Routine Co_FadeIn(float time = DEFAULT_FADE_TIME);
    Engine::Routine Co_FadeIn(Engine::Color color, float time = DEFAULT_FADE_TIME);
    Engine::Routine Co_FadeOut(float time = DEFAULT_FADE_TIME);
    Engine::Routine Co_FadeOut(Engine::Color color, float time = DEFAULT_FADE_TIME);
    /// Ends the running fade where it is.
    void Stop();
    /// Ends the running fade, clears the image and hides it.
    void Reset();
    void SetEnableImage(bool isEnable);
    bool IsFading() const { return m_fadeRoutine.IsRunning(); }
    bool IsDisp() const { return fadeColor().a > 0.0f; }
    Engine::Image* fadeImage() const { return m_fadeImage.Get(); }

    void OnCreate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    void StartFade(float start, float end, float time);
    Engine::Routine CoFade(float start, float end, float time);
    Engine::Routine CoWaitFade();

    Engine::Handle<Engine::Image> m_fadeImage;
    Engine::RoutineHandle m_fadeRoutine;
};

}  // namespace BaseSystem
