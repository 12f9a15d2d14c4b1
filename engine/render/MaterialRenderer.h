#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Material.h"
#include "engine/render/WorldMatrix.h"

namespace Engine {

/// What mesh and line renderers share: a material (the shared asset, or the renderer's
/// own copy once material() is called) and per-renderer overrides of its colour and
/// texture offset that leave the material untouched.
class MaterialRenderer : public Component {
public:
    static void Describe(TypeInfo& t);

    const MaterialRef& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(MaterialRef material);
    /// This renderer's own copy of its material, made from the shared one on first use;
    /// changes to it show on this renderer only.
    const std::shared_ptr<Material>& material();

    void SetColorOverride(const Color& color);
    void SetTextureOffsetOverride(const Vec2& offset);
    void ClearOverrides();

    /// What the renderer draws with: the own copy, else the shared material, else white.
    const Material& drawMaterial() const;
    Color drawColor() const { return m_hasColorOverride ? m_colorOverride : drawMaterial().color; }
    Vec2 drawTextureOffset() const { return m_hasOffsetOverride ? m_offsetOverride : drawMaterial().mainTextureOffset; }
    /// Local-to-world matrix of this renderer's transform.
    const Mat4& worldMatrix() { return m_matrix.Get(transform()); }

    MaterialRef m_material;

private:
    std::shared_ptr<Material> m_instance;
    Color m_colorOverride;
    Vec2 m_offsetOverride;
    bool m_hasColorOverride = false;
    bool m_hasOffsetOverride = false;
    CachedWorldMatrix m_matrix;
};

}  // namespace Engine
