#pragma once
// A text element: UTF-8 text in a font (Japanese characters come from the fallback
// font), laid out in its rectangle and drawn from the shared glyph atlas. The layout is
// kept until the text, its settings, its rectangle or its on-screen scale change, and
// its screen quads until the layout, its placement on the screen or its colours change.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Text final : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };

    Text() { m_color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    const std::string& text() const { return m_text; }
    void SetText(std::string_view text);
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    /// Shrinks the font size (down to the minimum) until the text fits its rectangle.
    bool resizeTextForBestFit() const { return m_resizeTextForBestFit; }
    void SetResizeTextForBestFit(bool on, int minSize = 10, int maxSize = 40);

    /// A ring of `width` canvas units in `color` drawn behind the glyphs, so that the text
    /// reads on any background; width 0 (the default) draws none.
    float outlineWidth() const { return m_outlineWidth; }
    const Color& outlineColor() const { return m_outlineColor; }
    void SetOutline(float width, const Color& color) {
        m_outlineWidth = width;
        m_outlineColor = color;
    }

    /// The font size of the last layout (best fit may have chosen a smaller one).
    int appliedFontSize() const { return m_appliedFontSize; }
    /// Lines and size of the last layout.
    const TextMetrics& metrics() const { return m_metrics; }

    void Populate(const UIPlacement& placement, const Color& multiplier, UIDrawList& out) override;
    static void Describe(TypeInfo& t);

private:
    void Relayout(const RectF& rect, float pixelScale);
    void AddOutline(const UIAffine& toScreen, const Color& multiplier, UIDrawList& out) const;
    const Font* ResolvedFont();

    /// Everything the screen quads are made from besides the layout (compared bit for bit,
    /// so that a cached quad is exactly the quad a fresh one would be).
    struct QuadInputs {
        UIAffine toScreen;
        Color multiplier;
        Color color;
        Color outlineColor;
        float outlineWidth = 0.0f;
        const Texture* atlasTexture = nullptr;
        int atlasWidth = 0, atlasHeight = 0;
        bool operator==(const QuadInputs& o) const;
    };

    std::string m_text;
    FontRef m_font;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1.0f;
    HorizontalOverflow m_horizontalOverflow = HorizontalOverflow::Wrap;
    bool m_resizeTextForBestFit = false;
    int m_resizeTextMinSize = 10;
    int m_resizeTextMaxSize = 40;
    float m_outlineWidth = 0.0f;
    Color m_outlineColor = Color(0.0f, 0.0f, 0.0f, 0.75f);

    // The cached layout and what it was made for.
    std::vector<LaidGlyph> m_glyphs;
    TextMetrics m_metrics;
    RectF m_laidRect;
    float m_laidScale = 0.0f;
    uint32_t m_laidGeneration = 0;
    int m_appliedFontSize = 0;
    bool m_dirty = true;

    // The cached screen quads (outline, then glyphs) and what they were made from.
    UIDrawList m_quads;
    QuadInputs m_quadInputs;
    bool m_quadsValid = false;
};

template <>
struct FieldTraits<Text::HorizontalOverflow> : PlainCopy<Text::HorizontalOverflow> {
    static bool Read(const Data& d, Text::HorizontalOverflow& v, ReadContext& ctx);
};

}  // namespace Engine
