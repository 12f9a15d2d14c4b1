#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

/// A scene's lighting values (ambient colours, fog, shadow distance), set in the scene
/// and handed to RenderSettings when the component is enabled.
class SceneLighting final : public Component {
public:
    static void Describe(TypeInfo& t);
    void OnEnable() override;
    /// Writes the values to RenderSettings.
    void Apply() const;

    Color m_ambientSkyColor{0.52f, 0.56f, 0.64f, 1.0f};
    Color m_ambientGroundColor{0.36f, 0.33f, 0.30f, 1.0f};
    bool m_fog = false;
    Color m_fogColor{0.7f, 0.8f, 0.9f, 1.0f};
    float m_fogStart = 40.0f;
    float m_fogEnd = 120.0f;
    /// Negative: leave the shadow distance as it is.
    float m_shadowDistance = -1.0f;
};

}  // namespace Engine
