#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/LiveList.h"

namespace Engine {

/// A directional light shining along its transform's forward, optionally casting
/// shadows through the renderer's shadow map (up to RenderSettings::shadowDistance).
class Light final : public Component {
public:
    static void Describe(TypeInfo& t);
    void OnEnable() override;
    void OnDisable() override;

    /// The light the renderer uses: the brightest enabled light.
    static Light* main();

    /// The direction the light travels (its forward).
    Vec3 direction() const;

    Color m_color = Color::White();
    float m_intensity = 1.0f;
    bool m_shadows = true;
    /// How dark shadows are: 0 none, 1 only ambient light remains.
    float m_shadowStrength = 0.85f;
    /// Depth bias of the shadow test, in world units along the surface normal.
    float m_shadowNormalBias = 0.04f;
};

}  // namespace Engine
