/*
 * Checks how anchors, pivots, offsets and canvas scale turn into screen corners, and how screen
 * and viewport points turn back into canvas units. Most tests set the screen size, build a canvas
 * and rectangles through the fixture, and compare corners worked out by hand; corner 0 is
 * bottom-left and corner 2 top-right. The last test asks a scaler for its factor directly, without
 * a canvas or a screen.
 */
#include "UIFixture.h"
#include "engine/ui/RectTransformUtility.h"

using namespace UITest;

namespace {

struct ScreenCase {
    Vec2 screen;
    float match;
    float scale;  // expected pixels per canvas unit
};
// The canvas is designed for 720 × 1280. Match 0 takes the width ratio and match 1 the height
// ratio, which agree at 1.5 on a 1080 × 1920 screen but differ widely on a 2400 × 1080 one.
const ScreenCase kScreens[] = {
    {{1080, 1920}, 0.0f, 1.5f},
    {{1080, 1920}, 1.0f, 1.5f},
    {{2400, 1080}, 0.0f, 2400.0f / 720.0f},
    {{2400, 1080}, 1.0f, 1080.0f / 1280.0f},
};

class RectTransformTest : public UIFixture {};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectanglesOnScaledCanvases) {
    for (const ScreenCase& sc : kScreens) {
        SCOPED_TRACE(testing::Message() << sc.screen.x << "x" << sc.screen.y << " match " << sc.match);
        Screen::Set(static_cast<int>(sc.screen.x), static_cast<int>(sc.screen.y));
        GameObject* canvas = MakeCanvas("Canvas", 0, sc.match);
        const float s = sc.scale;
        const Vec2 W = sc.screen;
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-4f);
        // The canvas measures the screen in its own units: 2400 × 1080 at match 0 is 720 × 324
        // units.
        EXPECT_VEC_NEAR(Rect(canvas)->rect().Size(), W / s, 1e-2f);
        EXPECT_VEC_NEAR(canvas->GetComponent<Canvas>()->size(), W / s, 1e-2f);

        struct Case {
            const char* name;
            Vec2 anchorMin, anchorMax, pivot, position, size;
            Vec2 bottomLeft, topRight;  // expected screen corners
        };
        // Anchors are fractions of the screen W, while positions and sizes are canvas units and so
        // are multiplied by s. With the pivot at its top-left corner, a 60 × 20 rectangle placed
        // 30 right of the centre reaches from 30 to 90 across and 20 down. When stretched, the
        // size is added to the anchored span, so -20 takes 10 off each side.
        const Case cases[] = {
            {"centre",
             {0.5f, 0.5f},
             {0.5f, 0.5f},
             {0.5f, 0.5f},
             {0, 0},
             {100, 50},
             W * 0.5f - Vec2(50, 25) * s,
             W * 0.5f + Vec2(50, 25) * s},
            {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, Vec2(10, 20) * s, Vec2(110, 70) * s},
            {"top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, W - Vec2(45, 45) * s, W - Vec2(5, 5) * s},
            {"stretched less 10",
             {0, 0},
             {1, 1},
             {0.5f, 0.5f},
             {0, 0},
             {-20, -20},
             Vec2(10, 10) * s,
             W - Vec2(10, 10) * s},
            {"pivot off centre",
             {0.5f, 0.5f},
             {0.5f, 0.5f},
             {0, 1},
             {30, 0},
             {60, 20},
             W * 0.5f + Vec2(30, -20) * s,
             W * 0.5f + Vec2(90, 0) * s},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            GameObject* go = MakeRect(c.name, canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
            Vec2 corners[4];
            Rect(go)->GetWorldCorners(corners);
            EXPECT_VEC_NEAR(corners[0], c.bottomLeft, 1e-2f);
            EXPECT_VEC_NEAR(corners[2], c.topRight, 1e-2f);
            EXPECT_VEC_NEAR(Rect(go)->rect().Size(), (c.topRight - c.bottomLeft) / s, 1e-2f);
        }
        // The canvas goes at once, with its children, so that the next screen size starts without
        // it.
        world.DestroyNow(*canvas);
    }
}

TEST_F(RectTransformTest, ChildrenFollowParentRectangleAndLocalScale) {
    Screen::Set(1080, 1920);
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // Moves only the lower-left corner, from (10, 10) to (10, 100).
    Rect(panel)->SetOffsetMin({10, 100});  // top-right corner stays 10 units in
    GameObject* child = MakeRect("Child", panel, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10});
    // The pivot is at the child's bottom-left corner, so scaling leaves that corner in place and
    // the 10 × 10 child grows to 20 × 20 up and to the right.
    child->transform().SetLocalScale({2, 2, 1});
    Vec2 corners[4];
    Rect(child)->GetWorldCorners(corners);
    // The child starts 5 units inside the panel's corner at (10, 100), which gives (15, 105), and
    // the canvas scale of 1.5 turns units into pixels.
    EXPECT_VEC_NEAR(corners[0], Vec2(15, 105) * 1.5f, UITest::PIXEL_EPS);
    EXPECT_VEC_NEAR(corners[2], Vec2(35, 125) * 1.5f, UITest::PIXEL_EPS);
    // The canvas scale of 1.5 times the child's own 2.
    EXPECT_VEC_NEAR(Rect(child)->lossyScale(), {3, 3}, UITest::PIXEL_EPS);
    Rect(panel)->GetWorldCorners(corners);
    EXPECT_VEC_NEAR(corners[2], Vec2(1080, 1920) - Vec2(10, 10) * 1.5f, UITest::PIXEL_EPS);
}

TEST_F(RectTransformTest, OffsetSettersMoveOneCornerOnly) {
    GameObject* canvas = MakeCanvas("Canvas", 0, -1.0f);
    // An uneven pivot makes the setters adjust position and size together. The offsets start at
    // (40 - 0.25 × 80, 50 - 0.75 × 60) = (20, 5) and (100, 65).
    RectTransform* rt = Rect(MakeRect("R", canvas, {0, 0}, {0, 0}, {0.25f, 0.75f}, {40, 50}, {80, 60}));
    const Vec2 max = rt->offsetMax();
    rt->SetOffsetMin({100, 0});
    EXPECT_VEC_NEAR(rt->offsetMin(), {100, 0}, UITest::PIXEL_EPS);
    EXPECT_VEC_NEAR(rt->offsetMax(), max, UITest::PIXEL_EPS);
    const Vec2 min = rt->offsetMin();
    rt->SetOffsetMax({300, 400});
    EXPECT_VEC_NEAR(rt->offsetMin(), min, UITest::PIXEL_EPS);
    EXPECT_VEC_NEAR(rt->offsetMax(), {300, 400}, UITest::PIXEL_EPS);

    RectTransform* stretched = Rect(MakeRect("S", canvas, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 30}));
    // The anchors span the canvas's width, so the size delta has to become 200 less that width for
    // the rectangle to end up 200 wide.
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 200);
    EXPECT_NEAR(stretched->rect().width, 200, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointsMapToLocalPointsAndViewportPointsToCanvasPositions) {
    Screen::Set(1080, 1920);
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* rt = Rect(MakeRect("R", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100}));
    Vec2 local;
    // The rectangle's centre is 100 × 1.5 = 150 pixels right of the screen's. The point is 30
    // pixels right of it and 15 below, which is (20, -10) in canvas units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {540 + 150 + 30, 960 - 15}, local));
    EXPECT_VEC_NEAR(local, {20, -10}, UITest::PIXEL_EPS);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {540 + 150 + 30, 960 - 15}));
    // The left edge is at 690 - 150 = 540, so x 530 misses it by 10 pixels.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {530, 960}));

    // A gauge anchored at the centre of the full canvas, placed at the canvas position of
    // a viewport point, covers that point of the screen.
    const Vec2 viewport{0.25f, 0.8f};
    // Canvas positions are measured from the centre, so 0.5 is taken off each fraction before
    // scaling by 720 × 1280: (-180, 384).
    Vec2 pos = RectTransformUtility::ViewportPointToCanvasPosition(*canvas->GetComponent<Canvas>(), viewport);
    EXPECT_VEC_NEAR(pos, {720 * -0.25f, 0.3f * 1280}, UITest::PIXEL_EPS);
    RectTransform* gauge = Rect(MakeRect("Gauge", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {30, 8}));
    // Back in pixels that is 540 - 180 × 1.5 = 270 and 960 + 384 × 1.5 = 1536.
    EXPECT_VEC_NEAR(gauge->screenPosition(), Vec2::Scale(viewport, {1080, 1920}), UITest::PIXEL_EPS);
}

TEST(CanvasScalerTest, BlendsWidthAndHeightRatiosInLogSpace) {
    World world;
    CanvasScaler* scaler = world.CreateObject("C")->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(0.5f);
    // Width ratio 4, height ratio 1: the geometric mean, not the arithmetic one.
    EXPECT_NEAR(scaler->ScaleFactorFor({2880, 1280}), 2.0f, 1e-5f);
    // Expand takes the smaller ratio and Shrink the larger one; the match of 0.5 set above has no
    // part in either.
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NEAR(scaler->ScaleFactorFor({2880, 1280}), 1.0f, 1e-5f);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_NEAR(scaler->ScaleFactorFor({2880, 1280}), 4.0f, 1e-5f);
    // A factor of 1 in place of 0 keeps a division by the scale finite.
    EXPECT_EQ(scaler->ScaleFactorFor({0, 0}), 1.0f);  // a minimised window
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2.0f);
    // In this mode the screen size no longer counts and the factor is the one that was set.
    EXPECT_EQ(scaler->ScaleFactorFor({2880, 1280}), 2.0f);
}

}  // namespace
