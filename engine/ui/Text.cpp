#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"
#include "engine/math/SameBits.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/NamedEnum.h"

namespace Engine {

bool FieldTraits<Text::HorizontalOverflow>::Read(const Data& d, Text::HorizontalOverflow& v, ReadContext& ctx) {
    static const EnumName<Text::HorizontalOverflow> names[] = {{"Wrap", Text::HorizontalOverflow::Wrap},
                                                               {"Overflow", Text::HorizontalOverflow::Overflow}};
    return ReadNamedEnum(d, v, ctx, names);
}

void Text::Describe(TypeInfo& t) {
    Graphic::Describe(t);
    t.Field("m_text", &Text::m_text)
        .Field("m_font", &Text::m_font)
        .Field("m_fontSize", &Text::m_fontSize, FieldRange::Positive())
        .Field("m_alignment", &Text::m_alignment)
        .Field("m_lineSpacing", &Text::m_lineSpacing)
        .Field("m_horizontalOverflow", &Text::m_horizontalOverflow)
        .Field("m_resizeTextForBestFit", &Text::m_resizeTextForBestFit)
        .Field("m_resizeTextMinSize", &Text::m_resizeTextMinSize, FieldRange::NonNegative())
        .Field("m_resizeTextMaxSize", &Text::m_resizeTextMaxSize, FieldRange::NonNegative())
        .Field("m_outlineWidth", &Text::m_outlineWidth, FieldRange::NonNegative())
        .Field("m_outlineColor", &Text::m_outlineColor);
}

void Text::SetText(std::string_view text) {
    if (text == m_text) return;
    m_text.assign(text);
    m_dirty = true;
}

void Text::SetFontSize(int size) {
    m_dirty |= size != m_fontSize;
    m_fontSize = size;
}

void Text::SetAlignment(TextAnchor alignment) {
    m_dirty |= alignment != m_alignment;
    m_alignment = alignment;
}

void Text::SetResizeTextForBestFit(bool on, int minSize, int maxSize) {
    m_resizeTextForBestFit = on;
    m_resizeTextMinSize = minSize;
    m_resizeTextMaxSize = maxSize;
    m_dirty = true;
}

const Font* Text::ResolvedFont() {
    if (!m_font) m_font = Font::Default();
    return m_font.get();
}

void Text::Relayout(const RectF& rect, float pixelScale) {
    m_glyphs.clear();
    TextStyle style;
    style.font = ResolvedFont();
    style.pixelScale = pixelScale;
    style.rect = rect;
    style.alignment = m_alignment;
    style.wrap = m_horizontalOverflow == HorizontalOverflow::Wrap;
    style.lineSpacing = m_lineSpacing;
    int size = m_fontSize;
    if (m_resizeTextForBestFit && m_resizeTextMaxSize >= m_resizeTextMinSize && m_resizeTextMinSize > 0) {
        // The largest size in [min, max] whose layout fits, or the minimum when none does.
        int lo = m_resizeTextMinSize, hi = m_resizeTextMaxSize;
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            style.fontSize = static_cast<float>(mid);
            if (LayoutText(m_text, style, nullptr).fits)
                lo = mid;
            else
                hi = mid - 1;
        }
        size = lo;
    }
    style.fontSize = static_cast<float>(size);
    m_metrics = LayoutText(m_text, style, &m_glyphs);
    m_appliedFontSize = size;
    m_laidRect = rect;
    m_laidScale = pixelScale;
    m_laidGeneration = GlyphAtlas::Shared().generation();
    m_dirty = false;
    m_quadsValid = false;
}

bool Text::QuadInputs::operator==(const QuadInputs& o) const {
    return SameBits(toScreen.origin, o.toScreen.origin) && SameBits(toScreen.xAxis, o.toScreen.xAxis) &&
           SameBits(toScreen.yAxis, o.toScreen.yAxis) && SameBits(multiplier, o.multiplier) &&
           SameBits(color, o.color) && SameBits(outlineColor, o.outlineColor) &&
           SameBits(outlineWidth, o.outlineWidth) && atlasTexture == o.atlasTexture && atlasWidth == o.atlasWidth &&
           atlasHeight == o.atlasHeight;
}

void Text::Populate(const UIPlacement& placement, const Color& multiplier, UIDrawList& out) {
    const float pixelScale = placement.toScreen.xAxis.Length();
    const GlyphAtlas& atlas = GlyphAtlas::Shared();
    if (m_dirty || !(placement.rect == m_laidRect) || pixelScale != m_laidScale ||
        atlas.generation() != m_laidGeneration)
        Relayout(placement.rect, pixelScale);
    // Most texts stay as they are for many frames: their quads are made again only when
    // something they are made from changes (the atlas grows without a new generation, so
    // its size counts too).
    const Texture& texture = atlas.texture();
    const QuadInputs inputs{placement.toScreen, multiplier, m_color,         m_outlineColor,
                            m_outlineWidth,     &texture,   texture.width(), texture.height()};
    if (!m_quadsValid || !(inputs == m_quadInputs)) {
        m_quads.Clear();
        if (m_outlineWidth > 0.0f) AddOutline(placement.toScreen, multiplier, m_quads);
        AddGlyphQuads(m_glyphs, placement.toScreen, m_color * multiplier, m_quads);
        m_quadInputs = inputs;
        m_quadsValid = true;
    }
    out.quads.insert(out.quads.end(), m_quads.quads.begin(), m_quads.quads.end());
}

// Eight copies of the glyphs shifted around a circle of the outline's width: the usual
// cheap outline, solid for widths up to about a tenth of the font size.
void Text::AddOutline(const UIAffine& toScreen, const Color& multiplier, UIDrawList& out) const {
    constexpr float DIAGONAL = 0.70710678f;
    static const Vec2 directions[8] = {{1, 0},  {DIAGONAL, DIAGONAL},   {0, 1},  {-DIAGONAL, DIAGONAL},
                                       {-1, 0}, {-DIAGONAL, -DIAGONAL}, {0, -1}, {DIAGONAL, -DIAGONAL}};
    Color color = m_outlineColor * multiplier;
    // The outline fades with the text it rings.
    color.a *= m_color.a;
    for (const Vec2& d : directions) {
        UIAffine shifted = toScreen;
        shifted.origin += toScreen.xAxis * (d.x * m_outlineWidth) + toScreen.yAxis * (d.y * m_outlineWidth);
        AddGlyphQuads(m_glyphs, shifted, color, out);
    }
}

}  // namespace Engine
