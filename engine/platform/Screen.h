#pragma once
#include "engine/math/RectF.h"
#include "engine/math/Vec2.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// The screen the game draws on, refreshed by the engine at the start of every frame.
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static Vec2 size() { return {static_cast<float>(s_width), static_cast<float>(s_height)}; }
    /// The area not covered by notches and rounded corners, in pixels (bottom-left origin).
    static RectF safeArea() { return s_safeArea; }
    static ScreenOrientation orientation() { return s_width > s_height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait; }

    /// Set by the engine (and tests).
    static void Set(int width, int height) {
        s_width = width;
        s_height = height;
        s_safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    }
    static void SetSafeArea(const RectF& area) { s_safeArea = area; }

private:
    static inline int s_width = 720;
    static inline int s_height = 1280;
    static inline RectF s_safeArea{0.0f, 0.0f, 720.0f, 1280.0f};
};

}  // namespace Engine
