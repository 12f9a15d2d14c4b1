#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {
LiveList<Light>& Lights() {
    static LiveList<Light> list;
    return list;
}
}  // namespace

void Light::Describe(TypeInfo& t) {
    t.Field("m_color", &Light::m_color, FieldRange::Between(0.0, 1.0))
        .Field("m_intensity", &Light::m_intensity, FieldRange::NonNegative())
        .Field("m_shadows", &Light::m_shadows)
        .Field("m_shadowStrength", &Light::m_shadowStrength, FieldRange::Between(0.0, 1.0))
        .Field("m_shadowNormalBias", &Light::m_shadowNormalBias, FieldRange::NonNegative());
}

void Light::OnEnable() { Lights().Add(this); }
void Light::OnDisable() { Lights().Remove(this); }

Light* Light::main() {
    Light* best = nullptr;
    Lights().ForEach([&](Light& l) {
        if (l.IsActiveAndEnabled() && (!best || l.m_intensity > best->m_intensity)) best = &l;
    });
    return best;
}

Vec3 Light::direction() const { return transform().forward(); }

}  // namespace Engine
