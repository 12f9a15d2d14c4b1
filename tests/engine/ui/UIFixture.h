#pragma once
// A world with a UI system and an input system fed by hand, and builders for canvases
// and rectangles.
#include <gtest/gtest.h>

#include "engine/app/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/VecNear.h"

namespace UITest {

using namespace Engine;

class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        RegisterEngineTypes();  // copies of objects are made through the type registry
        ui.SetInput(&input);
    }
    ~UIFixture() override { Screen::Set(720, 1280); }

    /// A canvas that scales a 720 × 1280 reference to the screen (or keeps pixels when match < 0).
    GameObject* MakeCanvas(const char* name, int sortingOrder = 0, float match = 0.0f, bool raycaster = true) {
        GameObject* go = world.CreateObject(name);
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        if (match >= 0.0f) {
            CanvasScaler* scaler = go->AddComponent<CanvasScaler>();
            scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
            scaler->SetMatchWidthOrHeight(match);
        }
        if (raycaster) go->AddComponent<GraphicRaycaster>();
        return go;
    }

    static RectTransform* Rect(GameObject* go) { return go->GetComponent<RectTransform>(); }

    GameObject* MakeRect(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                         Vec2 position, Vec2 sizeDelta) {
        GameObject* go = world.CreateObject(name, &parent->transform());
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(sizeDelta);
        return go;
    }

    /// Starts an input frame with the mouse at `position` (left button held or not).
    void Mouse(Vec2 position, bool held) {
        input.BeginFrame(++m_frame);
        input.FeedMouse(position, held, false, false);
    }
    void Touch(int finger, TouchPhase phase, Vec2 position) {
        input.BeginFrame(++m_frame);
        input.FeedTouch(finger, phase, position);
    }
    void Layout(Vec2 screen = {720, 1280}) {
        Screen::Set(static_cast<int>(screen.x), static_cast<int>(screen.y));
        ui.Layout(screen);
    }

    World world;
    UISystem ui;
    InputSystem input;

private:
    uint64_t m_frame = 0;
};

/// How near a computed pixel position must come to the expected one.
constexpr float PIXEL_EPS = 1e-3f;

}  // namespace UITest
