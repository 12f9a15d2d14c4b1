#include "engine/render/SceneLighting.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

void SceneLighting::Describe(TypeInfo& t) {
    t.Field("m_ambientSkyColor", &SceneLighting::m_ambientSkyColor)
        .Field("m_ambientGroundColor", &SceneLighting::m_ambientGroundColor)
        .Field("m_fog", &SceneLighting::m_fog)
        .Field("m_fogColor", &SceneLighting::m_fogColor)
        .Field("m_fogStart", &SceneLighting::m_fogStart)
        .Field("m_fogEnd", &SceneLighting::m_fogEnd)
        .Field("m_shadowDistance", &SceneLighting::m_shadowDistance);
}

void SceneLighting::OnEnable() { Apply(); }

void SceneLighting::Apply() const {
    RenderSettings::SetAmbientColors(m_ambientSkyColor, m_ambientGroundColor);
    RenderSettings::SetFog(m_fog, m_fogColor, m_fogStart, m_fogEnd);
    if (m_shadowDistance >= 0.0f) RenderSettings::SetShadowDistance(m_shadowDistance);
}

}  // namespace Engine
