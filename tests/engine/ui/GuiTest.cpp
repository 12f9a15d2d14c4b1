/*
 * Drives the immediate-mode button one frame at a time and checks its clicks and its quads. A
 * frame here is the mouse state, then a layout, then the button call, in that order. The layout
 * puts the canvases' quads in the draw list and the button adds its own after them.
 */
#include "UIFixture.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"

using namespace UITest;

namespace {

class GuiTest : public UIFixture {};

// A button at x 60..960 and y 120..540 from the top of a 1080 × 1920 screen.
const RectF kButton{60, 120, 900, 420};
const Vec2 kScreen{1080, 1920};

TEST_F(GuiTest, ButtonIsTrueInTheFrameAPressInsideIsReleasedInside) {
    struct Step {
        Vec2 mouse;  // bottom-left origin
        bool held;
        bool clicked;
    };
    // Taking the distance from 1920 turns a depth below the top into a mouse y: 300 is within the
    // button's 120 to 540, 700 is under it.
    const Vec2 inside{500, 1920 - 300};
    const Vec2 outside{500, 1920 - 700};
    // Consecutive frames of one session, not separate cases: a click depends on where the earlier
    // press began, so their order matters.
    const Step steps[] = {
        {inside, true, false},  {inside, true, false},   {inside, false, true},
        {inside, false, false}, {outside, true, false},  {inside, false, false},  // pressed elsewhere
        {inside, true, false},  {outside, false, false},                          // released elsewhere
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        Mouse(s.mouse, s.held);
        Layout(kScreen);
        EXPECT_EQ(Gui::Button(kButton, "Corps", 60), s.clicked);
    }
}

TEST_F(GuiTest, ButtonDrawsItsFrameAndLabelAboveCanvases) {
    GameObject* canvas = MakeCanvas("Canvas", 0, -1.0f);
    MakeRect("Backdrop", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<Image>();
    Mouse({0, 0}, false);
    Layout(kScreen);
    Gui::Button(kButton, "Go", 60);
    const auto& quads = ui.drawList().quads;
    ASSERT_EQ(quads.size(), 1u + 2u + 2u);  // backdrop, frame and face, two letters
    EXPECT_EQ(quads[0].texture, nullptr);
    // The button's y is flipped for drawing: its lower edge, 540 from the top, lands at 1380.
    EXPECT_VEC_NEAR(quads[1].corners[0], {60, 1920 - 540}, UITest::PIXEL_EPS);
    EXPECT_VEC_NEAR(quads[1].corners[2], {960, 1920 - 120}, UITest::PIXEL_EPS);
    for (size_t i = 3; i < quads.size(); ++i) {
        EXPECT_TRUE(quads[i].alphaOnlyTexture);
        EXPECT_GT(quads[i].corners[0].y, 1920 - 540);
        EXPECT_LT(quads[i].corners[2].y, 1920 - 120);
    }
}

}  // namespace
