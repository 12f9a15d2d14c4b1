// The drag reader: drag lengths on screens of two heights, which finger steers, and
// touches that begin on the UI.
#include <gtest/gtest.h>

#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/base_system/SystemManager.h"
#include "game/battle/characters/PlayerInput.h"
#include "game/battle/core/CorpsGameMaster.h"
#include "game/input/InputManager.h"
#include "support/HudScene.h"
#include "support/VecNear.h"
#include "tests/game/battle/BattleTestScene.h"
#include "tests/game/battle/TouchFingers.h"

using CorpsBattle::PlayerInput;
using Engine::Vec2;

namespace {

// Puts the default screen back, also in the system manager's record of it.
struct ScreenRestore {
    ~ScreenRestore() {
        Engine::Screen::Set(720, 1280);
        BaseSystem::SystemManager::UpdateScreenSize();
    }
};

struct Read {
    Vec2 dir;
    bool isTouch = false;
    bool isMove = false;
};

Read ReadOf(const PlayerInput& p) {
    Read r;
    r.dir = p.GetInputDir(r.isTouch, r.isMove);
    return r;
}

class DragTest : public ::testing::Test {
protected:
    void Start(int screenW, int screenH) {
        driver.SetScreenSize(screenW, screenH);
        Engine::Screen::Set(screenW, screenH);
        BaseSystem::SystemManager::UpdateScreenSize();  // what the system manager does every frame
        BaseSystem::InputManager::Create();
        reader = driver.world.CreateObject("CorpsUnit")->AddComponent<PlayerInput>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            fingers.Feed(driver.world.clock().frameCount);
            driver.Frame();
        }
    }
    Read Now() const { return ReadOf(*reader); }

    ScreenRestore restore;
    TestSupport::FrameDriver driver;
    BattleTest::TouchFingers fingers;
    PlayerInput* reader = nullptr;
};

struct DragCase {
    const char* name;
    int screenH;
    Vec2 drag;  // pixels, y down the screen
    bool isMove;
    Vec2 dir;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragLength : public DragTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragLength, GivesTheDirectionOfAScaledDrag) {
    const DragCase c = GetParam();
    Start(c.screenH * 9 / 16, c.screenH);
    const Vec2 start{300.0f, 700.0f};
    fingers.Down(0, start);
    Frames(1);
    EXPECT_TRUE(Now().isTouch);
    EXPECT_FALSE(Now().isMove);
    fingers.Move(0, start + c.drag);
    Frames(1);
    const Read r = Now();
    EXPECT_TRUE(r.isTouch);
    EXPECT_EQ(r.isMove, c.isMove);
    EXPECT_VEC_NEAR(r.dir, c.dir, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DragLength,
    ::testing::Values(DragCase{"BelowTheMinimum", 1280, {59.0f, 0.0f}, false, {0.0f, 0.0f}},
                      DragCase{"TheMinimum", 1280, {60.0f, 0.0f}, true, {0.375f, 0.0f}},
                      DragCase{"Right100", 1280, {100.0f, 0.0f}, true, {0.625f, 0.0f}},
                      DragCase{"DownTheScreen", 1280, {0.0f, 160.0f}, true, {0.0f, 1.0f}},
                      DragCase{"UpPastFullLength", 1280, {0.0f, -400.0f}, true, {0.0f, -1.0f}},
                      DragCase{"DownAndLeft", 1280, {-60.0f, 80.0f}, true, {-0.375f, 0.5f}},
                      DragCase{"TallScreenBelowTheScaledMinimum", 2560, {119.0f, 0.0f}, false, {0.0f, 0.0f}},
                      DragCase{"TallScreenTheScaledMinimum", 2560, {120.0f, 0.0f}, true, {0.375f, 0.0f}},
                      DragCase{"TallScreenFullLength", 2560, {320.0f, 0.0f}, true, {1.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, ShortDragBackToTheStartStopsMoving) {
    Start(720, 1280);
    fingers.Down(0, {300, 700});
    Frames(1);
    fingers.Move(0, {300, 500});
    Frames(1);
    EXPECT_TRUE(Now().isMove);
    fingers.Move(0, {300, 680});  // the start point stays where the finger went down
    Frames(1);
    EXPECT_FALSE(Now().isMove);
    EXPECT_TRUE(Now().isTouch);
    EXPECT_EQ(Now().dir, Vec2(0.0f, 0.0f));
}

TEST_F(DragTest, OnlyTheFirstFingerSteersAndANewTouchTakesOverAfterIt) {
    Start(720, 1280);
    fingers.Down(0, {300, 700});
    Frames(1);
    fingers.Down(1, {100, 100});
    Frames(1);
    fingers.Move(1, {600, 100});  // the second finger drags far: ignored
    fingers.Move(0, {300, 600});
    Frames(1);
    EXPECT_NEAR(Now().dir.x, 0.0f, 1e-6f);
    EXPECT_NEAR(Now().dir.y, -0.625f, 1e-6f);

    fingers.Up(0);  // the release frame still reads the lifted finger
    Frames(1);
    EXPECT_TRUE(Now().isTouch);
    Frames(1);
    EXPECT_FALSE(Now().isTouch);
    EXPECT_FALSE(Now().isMove);
    fingers.Move(1, {100, 600});  // the finger already down does not take over
    Frames(3);
    EXPECT_FALSE(Now().isTouch);
    EXPECT_EQ(Now().dir, Vec2(0.0f, 0.0f));

    fingers.Down(2, {400, 400});  // a new touch does
    Frames(1);
    fingers.Move(2, {560, 400});
    Frames(1);
    EXPECT_TRUE(Now().isMove);
    EXPECT_NEAR(Now().dir.x, 1.0f, 1e-6f);
}

// The platform may reuse a finger id at once: lifted on one frame, down again on the next.
TEST_F(DragTest, AFingerPressedAgainUnderTheSameIdStartsANewDrag) {
    Start(720, 1280);
    fingers.Down(0, {300, 700});
    Frames(1);
    fingers.Move(0, {300, 500});
    Frames(1);
    ASSERT_TRUE(Now().isMove);
    fingers.Up(0);
    Frames(1);
    fingers.Down(0, {500, 300});  // far from the old start point
    Frames(1);
    EXPECT_TRUE(Now().isTouch);
    EXPECT_FALSE(Now().isMove);
    EXPECT_EQ(Now().dir, Vec2(0.0f, 0.0f));
    fingers.Move(0, {660, 300});
    Frames(1);
    EXPECT_NEAR(Now().dir.x, 1.0f, 1e-6f);
    EXPECT_NEAR(Now().dir.y, 0.0f, 1e-6f);
}

// A touch that begins on a raycast-target graphic of the main canvas never steers.
class DragOnUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        hud.canvas->gameObject().AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject* master = hud.driver.world.CreateObject("GameMaster");
        auto* gm = master->AddComponent<CorpsBattle::CorpsGameMaster>();
        gm->SetEnabled(false);  // only its canvas is needed here
        BattleTest::SetField(*gm, "m_mainCanvas", Engine::Handle<Engine::Canvas>(hud.canvas));
        button = TestSupport::BuildTree(R"({"name": "Button", "components": [
            {"type": "RectTransform", "m_anchorMin": [1, 0], "m_anchorMax": [1, 0], "m_anchoredPosition": [-100, 100],
             "m_sizeDelta": [160, 160]}, {"type": "Image"}]})",
                                        hud.ui());
        BaseSystem::SystemManager::UpdateScreenSize();
        BaseSystem::InputManager::Create();
        reader = hud.driver.world.CreateObject("CorpsUnit")->AddComponent<PlayerInput>();
        Frames(1);
        Vec2 corners[4];
        button->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
        const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        onButton = {centre.x, static_cast<float>(TestSupport::HudScene::SCREEN_H) - centre.y};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            fingers.Feed(hud.driver.world.clock().frameCount);
            hud.driver.Frame();
        }
    }

    ScreenRestore restore;
    TestSupport::HudScene hud;
    BattleTest::TouchFingers fingers;
    Engine::GameObject* button = nullptr;
    PlayerInput* reader = nullptr;
    Vec2 onButton;
};

TEST_F(DragOnUiTest, TouchBegunOnAGraphicIsNeverAdopted) {
    EXPECT_TRUE(reader->checkCollisionUiByTouchPos(onButton));
    EXPECT_FALSE(reader->checkCollisionUiByTouchPos({100.0f, 100.0f}));
    fingers.Down(0, onButton);
    Frames(1);
    EXPECT_FALSE(ReadOf(*reader).isTouch);
    fingers.Move(0, {300.0f, 300.0f});  // dragged off the button: still not steering
    Frames(2);
    EXPECT_FALSE(ReadOf(*reader).isTouch);
    fingers.Up(0);
    Frames(2);
    fingers.Down(0, {300.0f, 300.0f});
    Frames(1);
    EXPECT_TRUE(ReadOf(*reader).isTouch);
}

TEST_F(DragOnUiTest, AGraphicThatTakesNoRaysDoesNotBlock) {
    button->GetComponent<Engine::Image>()->SetRaycastTarget(false);
    fingers.Down(0, onButton);
    Frames(1);
    EXPECT_TRUE(ReadOf(*reader).isTouch);
}

}  // namespace
