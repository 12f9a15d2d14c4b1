#include "engine/render/MaterialRenderer.h"

#include "engine/core/TypeRegistry.h"

namespace Engine {

void MaterialRenderer::Describe(TypeInfo& t) { t.Field("m_material", &MaterialRenderer::m_material); }

void MaterialRenderer::SetSharedMaterial(MaterialRef material) {
    m_material = std::move(material);
    m_instance.reset();
}

const std::shared_ptr<Material>& MaterialRenderer::material() {
    if (!m_instance) m_instance = std::make_shared<Material>(m_material ? *m_material : Material::Default());
    return m_instance;
}

void MaterialRenderer::SetColorOverride(const Color& color) {
    m_colorOverride = color;
    m_hasColorOverride = true;
}

void MaterialRenderer::SetTextureOffsetOverride(const Vec2& offset) {
    m_offsetOverride = offset;
    m_hasOffsetOverride = true;
}

void MaterialRenderer::ClearOverrides() { m_hasColorOverride = m_hasOffsetOverride = false; }

const Material& MaterialRenderer::drawMaterial() const {
    if (m_instance) return *m_instance;
    return m_material ? *m_material : Material::Default();
}

}  // namespace Engine
