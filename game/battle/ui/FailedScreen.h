#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {
class Image;
class RectTransform;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// The game-over panel: its background fades in while the title drops in from above and
/// bounces to rest. Both animations start on the panel's first frame and end by themselves.
class FailedScreen final : public Engine::Component {
public:
    /// Seconds of game time the background takes to reach its scene alpha.
    static constexpr float FADE_TIME = 1.0f;
    /// The title's anchored height at the start of its drop.
    static constexpr float TITLE_START_Y = 80.0f;
    /// Downward acceleration of the title, in units per frame per second.
    static constexpr float TITLE_GRAVITY = 100.0f;
    /// Share of its speed the title keeps, reversed, at a bounce.
    static constexpr float TITLE_BOUNCE = -0.4f;
    static constexpr int TITLE_BOUNCES = 5;

    int bounceCount() const { return m_bounceCount; }

    void OnFirstFrame() override;
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Routine CoFadeBackground();
    Engine::Routine CoDropTitle();

    Engine::Handle<Engine::Image> m_screen;
    Engine::Handle<Engine::RectTransform> m_textRT;
    int m_bounceCount = 0;
};

}  // namespace CorpsBattle
