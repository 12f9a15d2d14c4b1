/*
 * Checks where a horizontal layout group puts its children and how large it makes them. The
 * fixture builds one row with three faces of different widths; each test changes the group or the
 * children, runs a layout and then reads the corners. The positions hold only after that layout,
 * as the faces are created at the row's centre.
 */
#include "UIFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"

using namespace UITest;

namespace {

class LayoutGroupTest : public UIFixture {
protected:
    // A 400 × 100 row with its bottom-left corner at (100, 500) on a canvas of plain pixels.
    void SetUp() override {
        GameObject* canvas = MakeCanvas("Canvas", 0, -1.0f);
        row = MakeRect("Row", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 500}, {400, 100});
        group = row->AddComponent<HorizontalLayoutGroup>();
        group->SetSpacing(10);
        // 5 units on the left and 8 at the top, which leaves an area of 395 × 92 for the children.
        group->SetPadding({5, 0, 8, 0});
        const float widths[] = {50, 60, 70};
        for (float w : widths) {
            GameObject* face = MakeRect("Face", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w, 40});
            face->AddComponent<Image>();
            faces.push_back(face);
        }
    }
    // On a canvas of plain pixels these corners can be compared with screen positions directly.
    Vec2 BottomLeft(GameObject* go) {
        Vec2 c[4];
        Rect(go)->GetWorldCorners(c);
        return c[0];
    }

    GameObject* row = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    std::vector<GameObject*> faces;
};

TEST_F(LayoutGroupTest, ChildrenSitSideBySideWithSpacing) {
    Layout();
    // Each x is the one before plus that face's width and the spacing: 105 + 50 + 10 = 165, then
    // 165 + 60 + 10 = 235.
    EXPECT_VEC_NEAR(BottomLeft(faces[0]), {105, 552}, UITest::PIXEL_EPS);  // top at 600 - 8 of padding, 40 high
    EXPECT_VEC_NEAR(BottomLeft(faces[1]), {165, 552}, UITest::PIXEL_EPS);
    EXPECT_VEC_NEAR(BottomLeft(faces[2]), {235, 552}, UITest::PIXEL_EPS);
    // Drawn in the same places, in hierarchy order.
    ASSERT_EQ(ui.drawList().quads.size(), 3u);
    EXPECT_VEC_NEAR(ui.drawList().quads[2].corners[0], {235, 552}, UITest::PIXEL_EPS);
}

TEST_F(LayoutGroupTest, AlignmentInactiveChildrenAndCopiesJoinTheRow) {
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    // An inactive child takes neither width nor spacing, so the third face follows the first at 50
    // + 10 = 60. The copy joins at the end, at 60 + 70 + 10 = 140.
    faces[1]->SetActive(false);
    GameObject* copy = world.Instantiate(*faces[0], &row->transform());
    Layout();
    // 50 + 70 + 50 + 2 × 10 = 190 wide, centred in the 395 units after the left padding.
    const float left = 105 + (395 - 190) * 0.5f;
    EXPECT_VEC_NEAR(BottomLeft(faces[0]), {left, 526}, UITest::PIXEL_EPS);  // centred in the 92 units below the padding
    EXPECT_VEC_NEAR(BottomLeft(faces[2]), {left + 60, 526}, UITest::PIXEL_EPS);
    EXPECT_VEC_NEAR(BottomLeft(copy), {left + 140, 526}, UITest::PIXEL_EPS);
}

TEST_F(LayoutGroupTest, ControlledAndExpandedChildrenShareTheWidth) {
    group->SetChildControlSize(true, true);
    group->SetChildForceExpand(true, true);
    Layout();
    // Two gaps of 10 leave 375 for three children, 125 each, in place of their own 50, 60 and 70;
    // they start at 105, 240 and 375.
    const float share = (395 - 20) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Rect(faces[i])->rect().width, share, 1e-3f);
        EXPECT_NEAR(Rect(faces[i])->rect().height, 92, 1e-3f);
        EXPECT_VEC_NEAR(BottomLeft(faces[i]), {105 + (share + 10) * static_cast<float>(i), 500}, UITest::PIXEL_EPS);
    }
}

}  // namespace
