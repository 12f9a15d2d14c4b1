/*
 * Checks how a text becomes glyph quads: atlas texture and coverage, line breaks, alignment, best
 * fit, outlines and the quads kept between frames. The fixture holds one label in a fixed box; its
 * helper sets a string, runs a layout and hands back the draw list, which the tests measure in
 * plain pixels with y growing upwards. One test stands apart and feeds bytes to the UTF-8 decoder.
 * The glyph atlas is shared, so its contents do not belong to a single label.
 */
#include <algorithm>
#include <functional>

#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"

using namespace UITest;

namespace {

// A 400 × 200 text box with its bottom-left corner at (100, 600), plain pixels.
class TextTest : public UIFixture {
protected:
    void SetUp() override {
        GameObject* canvas = MakeCanvas("Canvas", 0, -1.0f);
        text = MakeRect("Label", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 600}, {400, 200})->AddComponent<Text>();
        text->SetFontSize(32);
    }
    // Returns a reference into the draw list, which the next layout rewrites. A test that compares
    // two results has to copy the first.
    const std::vector<UIQuad>& Quads(std::string_view s) {
        text->SetText(s);
        Layout();
        return ui.drawList().quads;
    }
    static float Top(const UIQuad& q) { return q.corners[1].y; }
    static float Bottom(const UIQuad& q) { return q.corners[0].y; }

    Text* text = nullptr;
};

TEST_F(TextTest, EnglishAndJapaneseGlyphsAreDrawnFromTheAtlas) {
    const Texture* atlas = &GlyphAtlas::Shared().texture();
    ASSERT_TRUE(Font::Default());
    ASSERT_FALSE(Font::Fallbacks().empty());
    // Glyph 0 means the font lacks the character, which is why the Japanese string needs a
    // fallback font.
    EXPECT_EQ(Font::Default()->FindGlyph(0x3053), 0) << "the Latin font has no kana";
    EXPECT_NE(Font::Fallbacks().front()->FindGlyph(0x3053), 0);

    for (std::string_view s : {std::string_view("Hello"), std::string_view("こんにちは")}) {
        SCOPED_TRACE(std::string(s));
        const auto& quads = Quads(s);
        // One quad for each character, not each byte: the Japanese string is also five characters,
        // though fifteen bytes long.
        ASSERT_EQ(quads.size(), 5u);
        for (const UIQuad& q : quads) {
            EXPECT_EQ(q.texture, atlas);
            EXPECT_TRUE(q.alphaOnlyTexture);
            EXPECT_GE(q.corners[0].x, 100.0f);
            EXPECT_LE(q.corners[2].x, 500.0f);
            EXPECT_GT(q.corners[2].y - q.corners[0].y, 5.0f);
            // The glyph's texels hold coverage.
            int x0 = static_cast<int>(q.uv.x * atlas->width()), y0 = static_cast<int>(q.uv.y * atlas->height());
            // Adding a half before the cut to int rounds the size, so that a product just short of
            // a whole number does not lose a row or column.
            int w = static_cast<int>(q.uv.width * atlas->width() + 0.5f),
                h = static_cast<int>(q.uv.height * atlas->height() + 0.5f);
            int covered = 0;
            // A pixel takes four bytes and the fourth is its alpha, where coverage is kept. A
            // wrong texture rectangle over blank texels would count zero.
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    covered += atlas->pixels()[(static_cast<size_t>(y) * atlas->width() + x) * 4 + 3] > 0;
            EXPECT_GT(covered, 0);
        }
        // Left to right.
        for (size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].corners[0].x, quads[i - 1].corners[0].x);
    }
}

TEST_F(TextTest, LineBreaksAndWrappingMoveLaterLinesDown) {
    auto quads = Quads("AB\nCD");
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(text->metrics().lineCount, 2);
    // The highest top of the second line has to be under the lowest bottom of the first, so the
    // lines may not overlap at all.
    EXPECT_LT(std::max(Top(quads[2]), Top(quads[3])), std::min(Bottom(quads[0]), Bottom(quads[1])));
    // The room of 3 pixels is for the different gaps that letters such as A and C leave on their
    // left.
    EXPECT_NEAR(quads[2].corners[0].x, quads[0].corners[0].x, 3.0f);  // both lines start at the left

    text->SetFontSize(20);
    GameObject& go = text->gameObject();
    // The box now runs from x 100 to 175; the checks below allow half a pixel more.
    go.GetComponent<RectTransform>()->SetSizeDelta({75, 200});
    quads = Quads("one two three");
    EXPECT_EQ(text->metrics().lineCount, 3);
    // 3 + 3 + 5 letters: spaces give no quads, so quad 3 is the first letter of the second word.
    ASSERT_EQ(quads.size(), 11u);
    EXPECT_LT(Top(quads[3]), Bottom(quads[0]));  // "two" under "one"
    for (const UIQuad& q : quads) EXPECT_LE(q.corners[2].x, 175.5f);

    // There are no spaces here, so the lines can only break between characters.
    quads = Quads("日本語の文章は単語の間でも折り返す");
    EXPECT_GT(text->metrics().lineCount, 3);
    for (const UIQuad& q : quads) EXPECT_LE(q.corners[2].x, 175.5f);
}

bool SameQuads(const std::vector<UIQuad>& a, const std::vector<UIQuad>& b) {
    auto same = [](const UIQuad& p, const UIQuad& q) {
        return std::equal(std::begin(p.corners), std::end(p.corners), std::begin(q.corners)) && p.uv == q.uv &&
               p.color == q.color && p.texture == q.texture && p.alphaOnlyTexture == q.alphaOnlyTexture;
    };
    // Passing both ends makes lists of different length unequal and stops the comparison from
    // running past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

// A text keeps its screen quads from frame to frame; whatever they are made from must
// make them again: after each change the kept quads must be the ones a text drawn for the
// first time would give.
TEST_F(TextTest, KeptQuadsFollowEveryChangeToWhatTheyAreMadeFrom) {
    GameObject& go = text->gameObject();
    RectTransform* rt = go.GetComponent<RectTransform>();
    GameObject* canvas = &go.transform().parent()->gameObject();
    // The changes pile up and are never undone, so each starts from the result of those before it.
    // The two outline entries each pass on the current value of the other property, so that only
    // one thing changes at a time.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"string", [&] { text->SetText("Hallo"); }},
        {"colour", [&] { text->SetColor(Color(0.2f, 0.4f, 0.6f, 0.8f)); }},
        {"button tint", [&] { text->SetTint(Color(0.5f, 0.5f, 0.5f, 1.0f)); }},
        {"outline width", [&] { text->SetOutline(2.0f, text->outlineColor()); }},
        {"outline colour", [&] { text->SetOutline(text->outlineWidth(), Color(0, 0, 1, 1)); }},
        {"moved rectangle",
         [&] {
             rt->SetAnchoredPosition({150.0f, 640.0f});
         }},
        {"resized rectangle",
         [&] {
             rt->SetSizeDelta({400.0f, 120.0f});
         }},
        {"group alpha", [&] { canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"rotation",
         [&] {
             go.transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
         }},
        {"scale",
         [&] {
             go.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
         }},
        {"grown atlas",
         [&] {
             // Large glyphs fill the atlas until it grows: the texture's height, and so every
             // kept texture rectangle, changes without a new generation.
             GlyphAtlas& atlas = GlyphAtlas::Shared();
             const int height = atlas.texture().height(), glyph = Font::Default()->FindGlyph('W');
             // Each new pixel size needs a glyph of its own, so the atlas keeps filling. The loop
             // ends when the height changes or the largest size is passed, and the check after it
             // tells the two apart; a failure there leaves only this lambda, not the test.
             for (int size = 120; atlas.texture().height() == height && size <= GlyphAtlas::kMaxPixelSize; ++size)
                 atlas.Get(*Font::Default(), glyph, size);
             ASSERT_NE(atlas.texture().height(), height);
         }},
    };
    // The outline is there from the start, so that the width and colour changes have something
    // visible to alter.
    text->SetOutline(3.0f, Color(0, 0, 0, 0.8f));
    Quads("Hello");
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Copied, because the layout after the change rewrites the draw list.
        const std::vector<UIQuad> before = ui.drawList().quads;
        change();
        // Using the present screen size again keeps a resize from being the reason for new quads.
        const Vec2 screen = Screen::size();
        Layout(screen);
        const std::vector<UIQuad> kept = ui.drawList().quads;
        // Without a visible difference, the comparisons below would also pass for a change that
        // had been missed.
        EXPECT_FALSE(SameQuads(kept, before));
        Layout(screen);
        EXPECT_TRUE(SameQuads(ui.drawList().quads, kept)) << "a steady frame draws the same";
        // A new layout makes every quad afresh.
        const std::string s = text->text();
        // The string is changed away and back with a layout between, because setting it while it
        // is still in place would change nothing. The copy in s survives this.
        text->SetText("");
        Layout(screen);
        text->SetText(s);
        Layout(screen);
        EXPECT_TRUE(SameQuads(ui.drawList().quads, kept));
    }
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    text->SetAlignment(TextAnchor::UpperLeft);
    // Stored by value, since each further call rewrites the list; at() throws if no quad was
    // drawn.
    UIQuad upperLeft = Quads("X").at(0);
    text->SetAlignment(TextAnchor::LowerRight);
    UIQuad lowerRight = Quads("X").at(0);
    text->SetAlignment(TextAnchor::MiddleCenter);
    UIQuad centre = Quads("X").at(0);
    // The box spans 100 to 500 across and 600 to 800 up, so each corner check allows for the small
    // gap between a glyph and its line.
    EXPECT_LT(upperLeft.corners[0].x, 110.0f);
    EXPECT_GT(upperLeft.corners[1].y, 770.0f);
    EXPECT_GT(lowerRight.corners[2].x, 490.0f);
    EXPECT_LT(lowerRight.corners[0].y, 620.0f);
    Vec2 mid = (centre.corners[0] + centre.corners[2]) * 0.5f;
    // The box's centre is (300, 700). The tolerance is wide because it is the line that is
    // centred, and a letter does not fill its line evenly.
    EXPECT_VEC_NEAR(mid, {300, 700}, 6.0f);
}

TEST_F(TextTest, BestFitShrinksTextUntilItFits) {
    text->gameObject().GetComponent<RectTransform>()->SetSizeDelta({200, 60});
    // The size may be chosen from 8 to 60. At 60 the sentence would not fit the 200 × 60 box, so
    // the applied size has to come out smaller.
    text->SetResizeTextForBestFit(true, 8, 60);
    Quads("a rather long sentence that needs room");
    EXPECT_LT(text->appliedFontSize(), 60);
    EXPECT_GE(text->appliedFontSize(), 8);
    EXPECT_TRUE(text->metrics().fits);
    EXPECT_LE(text->metrics().size.y, 60.0f);
}

TEST(Utf8Test, DecodesCodePointsAndReplacesBadBytes) {
    struct Case {
        std::string_view bytes;
        uint32_t codepoint;
    };
    // The good entries are one to four bytes long; C3 A9 gives 3 × 64 + 0x29 = 0xE9. The bad ones
    // are a cut-off sequence, an overlong zero, a surrogate, a lead byte that UTF-8 does not have
    // and a continuation byte on its own. Each gives U+FFFD.
    const Case cases[] = {
        {"A", 'A'},       {"\xC3\xA9", 0xE9},   {"\xE3\x81\x93", 0x3053}, {"\xF0\x9F\x98\x80", 0x1F600},
        {"\xC3", 0xFFFD}, {"\xC0\x80", 0xFFFD}, {"\xED\xA0\x80", 0xFFFD}, {"\xF8\x88", 0xFFFD},
        {"\x80", 0xFFFD},
    };
    for (const Case& c : cases) {
        size_t pos = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, pos), c.codepoint) << testing::PrintToString(std::string(c.bytes));
        // The position has to move on even after a bad byte, or a loop over a string would never
        // end.
        EXPECT_GT(pos, 0u);
    }
}

// An outline rings every glyph: eight shifted copies in the outline colour, drawn before
// the text so that the glyphs sit on top, fading with the text's own alpha.
TEST_F(TextTest, AnOutlineDrawsShiftedCopiesBehindTheGlyphs) {
    const std::vector<UIQuad> plain = Quads("Hi");
    ASSERT_EQ(plain.size(), 2u);
    text->SetColor(Color(1, 1, 1, 0.5f));
    text->SetOutline(3.0f, Color(0, 0, 0, 0.8f));
    const std::vector<UIQuad> ringed = Quads("Hi");
    ASSERT_EQ(ringed.size(), 2u + 8u * 2u);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(ringed[i].color.r, 0.0f);
        // The outline's alpha of 0.8 times the text's 0.5.
        EXPECT_FLOAT_EQ(ringed[i].color.a, 0.4f);
        // Quads 0 and 1 are both letters shifted in the first direction, 2 and 3 in the second, so
        // the remainder finds the unshifted letter.
        const UIQuad& base = plain[i % 2];  // one ring direction at a time, over every glyph
        const Vec2 shift = ringed[i].corners[0] - base.corners[0];
        EXPECT_NEAR(shift.Length(), 3.0f, 1.0f) << i;  // whole-pixel snapping moves it by under a pixel
    }
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(ringed[16 + i].color.r, 1.0f);
        // The letters themselves follow the sixteen copies and stay where they were without an
        // outline.
        EXPECT_EQ(ringed[16 + i].corners[0].x, plain[i].corners[0].x);
    }
    // Width 0 turns the outline off, even with an opaque colour, and leaves one quad per letter.
    text->SetOutline(0.0f, Color(0, 0, 0, 1));
    EXPECT_EQ(Quads("Hi").size(), 2u);
}

}  // namespace
