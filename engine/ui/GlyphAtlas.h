#pragma once
// One texture holding every glyph bitmap text has needed so far, for all fonts and
// sizes; glyphs are rasterised on first use. Coverage is stored in alpha (the draw list
// marks its quads alpha-only). When the atlas is full at its largest size it is cleared
// and its generation changes, so texts know to lay themselves out again.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

class Font;

class GlyphAtlas {
public:
    struct Glyph {
        int x = 0, y = 0;           // bitmap's bottom-left texel in the atlas
        int width = 0, height = 0;  // 0 for blank glyphs (spaces)
        int left = 0, top = 0;      // bitmap box from the pen on the baseline, pixels, y down
    };

    /// The atlas the UI draws text from.
    static GlyphAtlas& Shared();

    GlyphAtlas();
    /// The glyph at an em size of `pixelSize`, rasterised now if new; nullptr when it does
    /// not fit even an empty atlas.
    const Glyph* Get(const Font& font, int glyph, int pixelSize);
    const Texture& texture() const { return m_texture; }
    /// Changes whenever glyphs are dropped.
    uint32_t generation() const { return m_generation; }
    size_t glyphCount() const { return m_glyphs.size(); }
    /// Drops every glyph.
    void Clear();

    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 2048;
    static constexpr int kMaxPixelSize = 256;

private:
    bool Allocate(int width, int height, int& x, int& y);
    bool Grow();

    std::unordered_map<uint64_t, Glyph> m_glyphs;
    Texture m_texture;
    std::vector<uint8_t> m_scratch;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
    uint32_t m_generation = 1;
};

}  // namespace Engine
