#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// Slides the formation's rotation button in from the side of the screen, and out again,
/// as the number of rows asks for it. The press itself is bound to the level driver in data.
/// While the hero stands behind the button on the screen, the button fades (it still takes
/// presses), so that the player never loses sight of him.
class RotationButton final : public Engine::Component {
public:
    /// Seconds of one slide.
    static constexpr float SLIDE_TIME = 0.4f;
    /// Seconds of a full fade, out or in.
    static constexpr float FADE_TIME = 0.15f;

    void Show();
    void Hide();
    Engine::Routine CoAnimation(Engine::Vec2 startPos, Engine::Vec2 endPos);

    bool isShowing() const { return m_isShowing; }
    Engine::Vec3 showingPosition() const { return m_showingPosition; }
    Engine::Vec3 hidingPosition() const { return m_hidingPosition; }
    /// The button's rectangle, where a finger presses it.
    Engine::RectTransform* buttonRT() const;

    /// The button's opacity now: 1, or down to m_coveredAlpha while the hero is behind it.
    float alpha() const { return m_alpha; }
    /// Whether a screen point (pixels, origin at the bottom left) lies on the button.
    bool CoversScreenPoint(const Engine::Vec3& screen) const;

    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    void StartSlide(const Engine::Vec3& target);
    bool HeroIsBehind() const;

    Engine::Handle<Engine::RectTransform> m_buttonRT;
    Engine::Handle<Engine::CanvasGroup> m_canvasGroup;
    float m_coveredAlpha = 0.35f;
    float m_alpha = 1.0f;
    Engine::Vec3 m_showingPosition;
    Engine::Vec3 m_hidingPosition;
    bool m_isShowing = false;
};

}  // namespace CorpsBattle
