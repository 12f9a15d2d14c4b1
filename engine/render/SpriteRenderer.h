#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/RectF.h"
#include "engine/math/Vec2.h"
#include "engine/render/LiveList.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldMatrix.h"

namespace Engine {

/// A flat picture in the transform's xy plane (both faces drawn), or turned to face the
/// camera when billboarded. Drawn with the transparent things, unlit. No texture: a
/// plain quad of the colour.
class SpriteRenderer final : public Component {
public:
    static void Describe(TypeInfo& t);
    void OnEnable() override;
    void OnDisable() override;
    static const LiveList<SpriteRenderer>& all();

    Color color() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    /// Shows another texture in place of m_texture, keeping size and colour.
    void SetTextureOverride(TextureRef texture) { m_textureOverride = std::move(texture); }
    void ClearTextureOverride() { m_textureOverride.reset(); }
    const Texture* drawTexture() const { return m_textureOverride ? m_textureOverride.get() : m_texture.get(); }
    const Mat4& worldMatrix() { return m_matrix.Get(transform()); }

    TextureRef m_texture;
    Color m_color = Color::White();
    /// Size in local units (before the transform's scale).
    Vec2 m_size{1.0f, 1.0f};
    /// Where the transform sits on the picture, 0..1 from the bottom-left.
    Vec2 m_pivot{0.5f, 0.5f};
    bool m_billboard = false;
    bool m_additive = false;
    /// The part of the texture shown, in texture coordinates (0..1, v up): one cell of an atlas.
    RectF m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};

private:
    TextureRef m_textureOverride;
    CachedWorldMatrix m_matrix;
};

}  // namespace Engine
