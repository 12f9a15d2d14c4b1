#pragma once
#include "engine/math/Color.h"

namespace Engine {

/// Scene-wide lighting values read by the renderer: ambient light, fog and how far
/// shadows reach from the camera.
class RenderSettings {
public:
    /// Distance from the camera up to which shadows are drawn, in world units.
    static float shadowDistance() { return s_shadowDistance; }
    static void SetShadowDistance(float distance) { s_shadowDistance = distance > 0.0f ? distance : 0.0f; }
    /// Ambient light from above (sky) and below (ground); normals in between blend the two.
    static Color ambientSkyColor() { return s_ambientSky; }
    static Color ambientGroundColor() { return s_ambientGround; }
    static void SetAmbientColors(const Color& sky, const Color& ground) {
        s_ambientSky = sky;
        s_ambientGround = ground;
    }
    /// Linear distance fog towards fogColor between fogStart and fogEnd (off by default).
    static bool fog() { return s_fog; }
    static Color fogColor() { return s_fogColor; }
    static float fogStart() { return s_fogStart; }
    static float fogEnd() { return s_fogEnd; }
    static void SetFog(bool on, const Color& color, float start, float end) {
        s_fog = on;
        s_fogColor = color;
        s_fogStart = start;
        s_fogEnd = end;
    }
    /// Back to the defaults (tests, scene tear-down).
    static void Reset() {
        s_shadowDistance = 60.0f;
        s_ambientSky = kDefaultSky;
        s_ambientGround = kDefaultGround;
        s_fog = false;
    }

private:
    static constexpr Color kDefaultSky{0.52f, 0.56f, 0.64f, 1.0f};
    static constexpr Color kDefaultGround{0.36f, 0.33f, 0.30f, 1.0f};
    static inline float s_shadowDistance = 60.0f;
    static inline Color s_ambientSky = kDefaultSky;
    static inline Color s_ambientGround = kDefaultGround;
    static inline bool s_fog = false;
    static inline Color s_fogColor{0.7f, 0.8f, 0.9f, 1.0f};
    static inline float s_fogStart = 40.0f;
    static inline float s_fogEnd = 120.0f;
};

}  // namespace Engine
