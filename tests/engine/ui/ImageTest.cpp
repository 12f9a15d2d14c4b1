/*
 * Checks which quads an image puts in the draw list: their corners, texture coordinates, texture
 * and colour. Each test builds a canvas and an image, sets properties, runs a layout and reads the
 * quads that layout left behind. The bar tests share one textured bar; the others stretch a flat
 * image over the canvas to look at alpha.
 */
#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace UITest;

namespace {

class ImageTest : public UIFixture {
protected:
    // A 200 × 20 bar at (100, 300) on a canvas of plain pixels, showing the right half
    // of an 8 × 4 texture.
    Image* MakeBar() {
        GameObject* canvas = MakeCanvas("Canvas", 0, -1.0f);
        GameObject* bar = MakeRect("Bar", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 300}, {200, 20});
        Image* image = bar->AddComponent<Image>();
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::make_shared<Texture>(8, 4);
        // Texels 4 to 8 of 8 across and the full height, so the whole sprite has u from 0.5 to 1
        // and v from 0 to 1.
        sprite->rect = {4, 0, 4, 4};
        image->SetSprite(sprite);
        image->SetType(Image::Type::Filled);
        return image;
    }
};

TEST_F(ImageTest, FilledBarCoversItsFractionWithMatchingTextureCoordinates) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        RectF screen;  // expected quad, pixels
        RectF uv;
    };
    // The fill cuts the quad and its texture rectangle by the same fraction, so the picture is
    // cropped and not squeezed. A quarter from the right keeps 50 of 200 pixels, starting at 100 +
    // 150 = 250, and u starts at 0.5 + 0.75 × 0.5 = 0.875 with a width of 0.125.
    const Case cases[] = {
        {"half from the left",
         Image::FillMethod::Horizontal,
         Image::FillOrigin::Start,
         0.5f,
         {100, 300, 100, 20},
         {0.5f, 0, 0.25f, 1}},
        {"quarter from the right",
         Image::FillMethod::Horizontal,
         Image::FillOrigin::End,
         0.25f,
         {250, 300, 50, 20},
         {0.875f, 0, 0.125f, 1}},
        {"half from the bottom",
         Image::FillMethod::Vertical,
         Image::FillOrigin::Start,
         0.5f,
         {100, 300, 200, 10},
         {0.5f, 0, 0.5f, 0.5f}},
        {"more than full is full",
         Image::FillMethod::Horizontal,
         Image::FillOrigin::Start,
         1.5f,
         {100, 300, 200, 20},
         {0.5f, 0, 0.5f, 1}},
    };
    // One image serves all the cases, so each case sets method, origin and amount again and leaves
    // nothing over from the one before.
    Image* image = MakeBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        Layout();
        // Stops the test here if the count is wrong, since the next line reads the first quad.
        ASSERT_EQ(ui.drawList().quads.size(), 1u);
        const UIQuad& q = ui.drawList().quads[0];
        EXPECT_VEC_NEAR(q.corners[0], c.screen.Min(), UITest::PIXEL_EPS);
        EXPECT_VEC_NEAR(q.corners[2], c.screen.Max(), UITest::PIXEL_EPS);
        EXPECT_VEC_NEAR(q.uv.Min(), c.uv.Min(), 1e-5f);
        EXPECT_VEC_NEAR(q.uv.Size(), c.uv.Size(), 1e-5f);
        EXPECT_EQ(q.texture, image->sprite()->texture.get());
    }
}

TEST_F(ImageTest, EmptyFillTransparentColourAndDisabledImageDrawNothing) {
    Image* image = MakeBar();
    image->SetFillAmount(0.0f);
    Layout();
    EXPECT_TRUE(ui.drawList().quads.empty());

    // The fill goes back to full so that only the zero alpha can empty the list; the next step
    // likewise restores the alpha before disabling the image.
    image->SetFillAmount(1.0f);
    image->SetColor({1, 0, 0, 0});
    Layout();
    EXPECT_TRUE(ui.drawList().quads.empty());

    image->SetColor({1, 0, 0, 1});
    image->SetEnabled(false);
    Layout();
    EXPECT_TRUE(ui.drawList().quads.empty());
}

TEST_F(ImageTest, FlatColourImageAndCanvasGroupAlpha) {
    GameObject* canvas = MakeCanvas("Canvas", 0, -1.0f);
    canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Anchors at opposite corners with no extra size make the image cover the canvas, hence the
    // far corner at 720, 1280.
    GameObject* go = MakeRect("Flat", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    go->AddComponent<Image>()->SetColor({0, 1, 0, 0.8f});
    Layout({720, 1280});
    ASSERT_EQ(ui.drawList().quads.size(), 1u);
    const UIQuad& q = ui.drawList().quads[0];
    EXPECT_EQ(q.texture, nullptr);
    // The group sits on the parent canvas and its alpha multiplies the image's own: 0.8 × 0.5 =
    // 0.4.
    EXPECT_NEAR(q.color.a, 0.4f, 1e-6f);
    EXPECT_VEC_NEAR(q.corners[2], {720, 1280}, UITest::PIXEL_EPS);
}

// A group fades every graphic of its object wherever either sits in the component list,
// however long the list is.
TEST_F(ImageTest, AGroupFadesTheGraphicsOfItsOwnObjectInAnyComponentOrder) {
    GameObject* canvas = MakeCanvas("Canvas", 0, -1.0f);
    GameObject* go = MakeRect("Flat", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    go->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    // Only the last of the twenty groups fades, so the result is right only if the whole list is
    // searched. One image comes before the groups and one after them.
    for (int i = 0; i < 20; ++i) go->AddComponent<CanvasGroup>()->SetAlpha(i == 19 ? 0.5f : 1.0f);
    go->AddComponent<Image>()->SetColor({0, 0, 1, 0.8f});
    Layout({720, 1280});
    ASSERT_EQ(ui.drawList().quads.size(), 2u);
    EXPECT_EQ(ui.drawList().quads[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_NEAR(ui.drawList().quads[1].color.a, 0.4f, 1e-6f);
    EXPECT_EQ(ui.drawList().quads[1].color.b, 1.0f);
}

TEST_F(ImageTest, PreserveAspectCentresTheSprite) {
    Image* image = MakeBar();  // 200 × 20 rectangle, square sprite
    image->SetType(Image::Type::Simple);
    image->SetPreserveAspect(true);
    Layout();
    ASSERT_EQ(ui.drawList().quads.size(), 1u);
    // The square sprite is limited by the bar's height to 20 × 20, which leaves (200 - 20) / 2 =
    // 90 pixels on either side: x runs from 190 to 210.
    EXPECT_VEC_NEAR(ui.drawList().quads[0].corners[0], {190, 300}, UITest::PIXEL_EPS);
    EXPECT_VEC_NEAR(ui.drawList().quads[0].corners[2], {210, 320}, UITest::PIXEL_EPS);
}

}  // namespace
