/*
 * Checks which graphics a screen point hits and in what order. The fixture stacks three
 * overlapping images on two canvases, and the tests compare the hit list with the expected
 * graphics, topmost first. Each test then switches off one obstacle after another, so later
 * expectations build on earlier changes. No layout is run before the rays are cast.
 */
#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace UITest;

namespace {

// Canvas "Low" (order 0): a full-screen backdrop and a panel at (100..300, 100..300).
// Canvas "High" (order 10): an overlay at (200..400, 200..400). Plain pixels.
class RaycastTest : public UIFixture {
protected:
    void SetUp() override {
        Screen::Set(720, 1280);
        low = MakeCanvas("Low", 0, -1.0f);
        high = MakeCanvas("High", 10, -1.0f);
        backdrop = AddImage(low, "Backdrop", {0, 0}, {720, 1280});
        panel = AddImage(low, "Panel", {100, 100}, {200, 200});
        overlay = AddImage(high, "Overlay", {200, 200}, {200, 200});
    }
    // Anchors and pivot at the bottom-left corner make position and size read directly as screen
    // pixels.
    Image* AddImage(GameObject* parent, const char* name, Vec2 position, Vec2 size) {
        return MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, position, size)->AddComponent<Image>();
    }
    // Keeps the order of the results, because the tests compare the order as well as the members.
    std::vector<Graphic*> HitsAt(Vec2 point) {
        std::vector<UIRaycastResult> results;
        GraphicRaycaster::RaycastAll(point, results);
        std::vector<Graphic*> graphics;
        for (auto& r : results) graphics.push_back(r.graphic);
        return graphics;
    }

    GameObject *low = nullptr, *high = nullptr;
    Image *backdrop = nullptr, *panel = nullptr, *overlay = nullptr;
};

TEST_F(RaycastTest, HigherSortOrderFirstThenLastDrawnFirst) {
    // 250, 250 lies in the square from 200 to 300 that panel and overlay share; 150 is only in the
    // panel and 350 only in the overlay, each above the backdrop.
    EXPECT_EQ(HitsAt({250, 250}), (std::vector<Graphic*>{overlay, panel, backdrop}));
    EXPECT_EQ(HitsAt({150, 150}), (std::vector<Graphic*>{panel, backdrop}));
    EXPECT_EQ(HitsAt({350, 350}), (std::vector<Graphic*>{overlay, backdrop}));
    EXPECT_TRUE(HitsAt({-5, 10}).empty());  // off the screen
    // Sorting order decides, not the order the canvases were made in.
    low->GetComponent<Canvas>()->SetSortingOrder(20);
    EXPECT_EQ(HitsAt({250, 250}), (std::vector<Graphic*>{panel, backdrop, overlay}));
}

TEST_F(RaycastTest, GraphicsThatDoNotTakeRaysAreSkipped) {
    panel->SetRaycastTarget(false);
    EXPECT_EQ(HitsAt({150, 150}), (std::vector<Graphic*>{backdrop}));
    overlay->SetEnabled(false);
    EXPECT_EQ(HitsAt({350, 350}), (std::vector<Graphic*>{backdrop}));
    // This switches off the whole object, not just the component. The overlay is already disabled
    // and the panel ends at 300, so nothing is left at 350.
    backdrop->gameObject().SetActive(false);
    EXPECT_TRUE(HitsAt({350, 350}).empty());
}

TEST_F(RaycastTest, CanvasGroupsAndMissingRaycastersHideWholeCanvases) {
    high->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt({250, 250}), (std::vector<Graphic*>{panel, backdrop}));
    // With the high canvas already letting rays through, turning off the low one's raycaster
    // leaves no canvas to answer.
    low->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_TRUE(HitsAt({250, 250}).empty());

    // One canvas's own raycaster still tests it (the hero's check of the main canvas).
    std::vector<UIRaycastResult> results;
    GameObject* third = MakeCanvas("Third", 5, -1.0f);
    Image* box = AddImage(third, "Box", {0, 0}, {50, 50});
    third->GetComponent<GraphicRaycaster>()->Raycast({25, 25}, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].graphic, box);
    // The list still holds the box from the call before, so finding it empty shows that Raycast
    // clears old results even when it hits nothing.
    third->GetComponent<GraphicRaycaster>()->Raycast({75, 25}, results);
    EXPECT_TRUE(results.empty());
}

}  // namespace
