#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/NamedEnum.h"

namespace Engine {

bool FieldTraits<TextAnchor>::Read(const Data& d, TextAnchor& v, ReadContext& ctx) {
    static const EnumName<TextAnchor> names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return ReadNamedEnum(d, v, ctx, names);
}

uint32_t DecodeUtf8(std::string_view s, size_t& pos) {
    constexpr uint32_t kBad = 0xFFFD;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    uint8_t b0 = byte(pos++);
    if (b0 < 0x80) return b0;
    int extra = -1;
    if (b0 >= 0xC2 && b0 < 0xE0)
        extra = 1;
    else if (b0 >= 0xE0 && b0 < 0xF0)
        extra = 2;
    else if (b0 >= 0xF0 && b0 < 0xF5)
        extra = 3;
    if (extra < 0) return kBad;
    uint32_t cp = b0 & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size() || (byte(pos) & 0xC0) != 0x80) return kBad;
        cp = (cp << 6) | (byte(pos++) & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return kBad;
    return cp;
}

namespace {
struct Char {
    const Font* font = nullptr;
    int glyph = 0;
    float advance = 0.0f;  // canvas units, kerning with the next character included
    bool space = false;
    bool newline = false;
    bool breaksFreely = false;  // Japanese and Chinese text breaks between any two characters
};
struct Line {
    size_t begin, end;
    float width;
};

// Reused from call to call: steady frames lay nothing out, and new text reuses capacity.
std::vector<Char> g_chars;
std::vector<Line> g_lines;

bool BreaksFreely(uint32_t cp) {
    return (cp >= 0x2E80 && cp < 0xA000) || (cp >= 0xF900 && cp < 0xFB00) || (cp >= 0xFF00 && cp < 0xFFF0);
}

const Font* PickFont(const Font* primary, uint32_t cp, int& glyph) {
    if ((glyph = primary->FindGlyph(cp)) != 0) return primary;
    for (const FontRef& f : Font::Fallbacks())
        if ((glyph = f->FindGlyph(cp)) != 0) return f.get();
    glyph = 0;  // the primary font's "missing" box
    return primary;
}

void DecodeChars(std::string_view text, const Font* primary, float px, float unitsPerPixel) {
    g_chars.clear();
    int prevGlyph = -1;
    const Font* prevFont = nullptr;
    for (size_t pos = 0; pos < text.size();) {
        uint32_t cp = DecodeUtf8(text, pos);
        if (cp == '\r') continue;
        Char c;
        if (cp == '\n') {
            c.newline = true;
            g_chars.push_back(c);
            prevFont = nullptr;
            continue;
        }
        if (cp == '\t') cp = ' ';
        c.font = PickFont(primary, cp, c.glyph);
        float scale = c.font->ScaleForEm(px) * unitsPerPixel;
        c.advance = static_cast<float>(c.font->Advance(c.glyph)) * scale;
        if (prevFont == c.font)
            g_chars.back().advance += static_cast<float>(c.font->Kerning(prevGlyph, c.glyph)) * scale;
        c.space = cp == ' ' || cp == 0x3000;
        c.breaksFreely = BreaksFreely(cp);
        g_chars.push_back(c);
        prevFont = c.font;
        prevGlyph = c.glyph;
    }
}

float TrimmedWidth(size_t begin, size_t end) {
    while (end > begin && g_chars[end - 1].space) --end;
    float w = 0.0f;
    for (size_t i = begin; i < end; ++i) w += g_chars[i].advance;
    return w;
}

// Splits g_chars into g_lines; returns false when a word had to be broken to fit.
bool BreakLines(bool wrap, float maxWidth) {
    g_lines.clear();
    bool wordsKept = true;
    size_t start = 0, lastBreak = SIZE_MAX;  // a line may end after lastBreak
    float width = 0.0f;
    for (size_t i = 0; i < g_chars.size(); ++i) {
        const Char& c = g_chars[i];
        if (c.newline) {
            g_lines.push_back({start, i, TrimmedWidth(start, i)});
            start = i + 1;
            width = 0.0f;
            lastBreak = SIZE_MAX;
            continue;
        }
        if (c.breaksFreely && i > start) lastBreak = i - 1;
        if (wrap && i > start && !c.space && width + c.advance > maxWidth + 1e-3f) {
            size_t end = lastBreak != SIZE_MAX ? lastBreak + 1 : i;
            if (lastBreak == SIZE_MAX) wordsKept = false;
            g_lines.push_back({start, end, TrimmedWidth(start, end)});
            start = end;
            lastBreak = SIZE_MAX;
            width = 0.0f;
            for (size_t j = start; j < i; ++j) width += g_chars[j].advance;
        }
        width += c.advance;
        if (c.space || c.breaksFreely) lastBreak = i;
    }
    g_lines.push_back({start, g_chars.size(), TrimmedWidth(start, g_chars.size())});
    return wordsKept;
}
}  // namespace

TextMetrics LayoutText(std::string_view text, const TextStyle& style, std::vector<LaidGlyph>* out) {
    TextMetrics m;
    const Font* primary = style.font;
    if (!primary || !(style.fontSize > 0.0f) || !(style.pixelScale > 0.0f)) return m;
    const float px = std::max(1.0f, std::round(style.fontSize * style.pixelScale));
    const float unitsPerPixel = 1.0f / style.pixelScale;

    DecodeChars(text, primary, px, unitsPerPixel);
    bool wordsKept = BreakLines(style.wrap, style.rect.width);

    const float scale = primary->ScaleForEm(px) * unitsPerPixel;
    const float ascent = static_cast<float>(primary->ascent()) * scale;
    const float descent = static_cast<float>(primary->descent()) * scale;
    const float lineHeight = (ascent - descent + static_cast<float>(primary->lineGap()) * scale) * style.lineSpacing;
    float widest = 0.0f;
    for (const Line& l : g_lines) widest = std::max(widest, l.width);
    const float blockHeight = static_cast<float>(g_lines.size() - 1) * lineHeight + (ascent - descent);
    m.lineCount = static_cast<int>(g_lines.size());
    m.size = {widest, blockHeight};
    m.fits =
        wordsKept && blockHeight <= style.rect.height + 1e-3f && (style.wrap || widest <= style.rect.width + 1e-3f);
    if (!out) return m;

    const RectF& r = style.rect;
    const Vec2 align = AnchorFraction(style.alignment);
    const float top = r.yMin() + (r.height - blockHeight) * align.y + blockHeight;
    const int rasterPx = std::min(static_cast<int>(px), GlyphAtlas::kMaxPixelSize);
    const float texelToUnits = px / static_cast<float>(rasterPx) * unitsPerPixel;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const size_t first = out->size();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t generation = atlas.generation();
        for (size_t li = 0; li < g_lines.size(); ++li) {
            const Line& line = g_lines[li];
            const float baseline = top - ascent - static_cast<float>(li) * lineHeight;
            float pen = r.xMin() + (r.width - line.width) * align.x;
            for (size_t i = line.begin; i < line.end; ++i) {
                const Char& c = g_chars[i];
                const GlyphAtlas::Glyph* g = c.space ? nullptr : atlas.Get(*c.font, c.glyph, rasterPx);
                if (g && g->width > 0) {
                    LaidGlyph& lg = out->emplace_back();
                    lg.local = {pen + static_cast<float>(g->left) * texelToUnits,
                                baseline - static_cast<float>(g->top + g->height) * texelToUnits,
                                static_cast<float>(g->width) * texelToUnits,
                                static_cast<float>(g->height) * texelToUnits};
                    lg.atlasX = g->x;
                    lg.atlasY = g->y;
                    lg.atlasWidth = g->width;
                    lg.atlasHeight = g->height;
                }
                pen += c.advance;
            }
        }
        // A full atlas was cleared while this text was rasterised: its earlier glyphs are gone.
        if (atlas.generation() == generation || attempt == 1) break;
        out->resize(first);
    }
    return m;
}

void AddGlyphQuads(const std::vector<LaidGlyph>& glyphs, const UIAffine& toScreen, const Color& color,
                   UIDrawList& out) {
    if (color.a <= 0.0f || glyphs.empty()) return;
    const Texture& texture = GlyphAtlas::Shared().texture();
    const float invW = 1.0f / static_cast<float>(texture.width());
    const float invH = 1.0f / static_cast<float>(texture.height());
    const bool snap = toScreen.IsAxisAligned();
    for (const LaidGlyph& g : glyphs) {
        const RectF& r = g.local;
        UIQuad& q = out.quads.emplace_back();
        q.corners[0] = toScreen.Apply({r.xMin(), r.yMin()});
        q.corners[1] = toScreen.Apply({r.xMin(), r.yMax()});
        q.corners[2] = toScreen.Apply({r.xMax(), r.yMax()});
        q.corners[3] = toScreen.Apply({r.xMax(), r.yMin()});
        if (snap) {
            // Whole-pixel glyph corners keep small text sharp under linear filtering.
            Vec2 shift{std::round(q.corners[0].x) - q.corners[0].x, std::round(q.corners[0].y) - q.corners[0].y};
            for (Vec2& c : q.corners) c += shift;
        }
        q.uv = {static_cast<float>(g.atlasX) * invW, static_cast<float>(g.atlasY) * invH,
                static_cast<float>(g.atlasWidth) * invW, static_cast<float>(g.atlasHeight) * invH};
        q.color = color;
        q.texture = &texture;
        q.alphaOnlyTexture = true;
    }
}

}  // namespace Engine
