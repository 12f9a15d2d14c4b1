#pragma once
#include <optional>

#include "engine/math/RectF.h"
#include "engine/math/Vec2.h"

namespace Engine {

/// How the device is held; Unknown when it reports nothing. FaceUp and FaceDown are a
/// device lying flat.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

/// The screen the game draws on, refreshed by the engine at the start of every frame.
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static Vec2 size() { return {static_cast<float>(s_width), static_cast<float>(s_height)}; }
    /// The area not covered by notches and rounded corners, in pixels (bottom-left origin).
    static RectF safeArea() { return s_safeAreaOverride ? *s_safeAreaOverride : s_safeArea; }
    /// The device's orientation. A desktop has no sensor: it reports the window's shape.
    static DeviceOrientation deviceOrientation() {
        if (s_orientationOverride) return *s_orientationOverride;
        return s_width > s_height ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
    }

    /// Set by the engine every frame; the safe area becomes the whole screen until the
    /// platform reports a smaller one.
    static void Set(int width, int height) {
        s_width = width;
        s_height = height;
        s_safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    }
    static void SetSafeArea(const RectF& area) { s_safeArea = area; }

    /// Test and tool overrides that outlive the engine's per-frame refresh; nullopt ends them.
    static void OverrideSafeArea(std::optional<RectF> area) { s_safeAreaOverride = area; }
    static void OverrideDeviceOrientation(std::optional<DeviceOrientation> o) { s_orientationOverride = o; }

private:
    static inline int s_width = 720;
    static inline int s_height = 1280;
    static inline RectF s_safeArea{0.0f, 0.0f, 720.0f, 1280.0f};
    static inline std::optional<RectF> s_safeAreaOverride;
    static inline std::optional<DeviceOrientation> s_orientationOverride;
};

}  // namespace Engine
