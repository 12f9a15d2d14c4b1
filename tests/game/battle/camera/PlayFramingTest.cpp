// The battle scene's play framing, through the shipped camera and its own projection: at
// every row count the corps stands in the lower third of a portrait screen, standing or
// marching, its back row stays in view, and a monster on the road ahead shows below the HUD;
// the rotation button never hides the hero.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSetup.h"
#include "game/battle/camera/GameCamera.h"
#include "game/battle/characters/PlayerChara2nd.h"
#include "game/battle/core/CorpsGameMaster.h"
#include "game/battle/corps/CorpsFormation.h"
#include "game/battle/corps/CorpsUnit.h"
#include "game/battle/ui/RotationButton.h"

namespace {
namespace fs = std::filesystem;
using Engine::Vec3;

struct BattleRun {
    BattleRun() {
        Game::Setup();
        dir = fs::temp_directory_path() / ("corps-play-framing-" + std::to_string(getpid()));
        fs::create_directories(dir);
        Engine::RuntimeConfig c;
        c.headless = true;
        c.scene = "CorpsGameScene";
        c.dataDir = dir.string();
        c.screenWidth = 720;
        c.screenHeight = 1280;
        runtime = std::make_unique<Engine::Runtime>(c);
        std::string error;
        started = runtime->Start(error);
        EXPECT_TRUE(started) << error;
    }
    ~BattleRun() {
        runtime.reset();
        fs::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n && started; ++i) runtime->RunFrame();
    }
    fs::path dir;
    std::unique_ptr<Engine::Runtime> runtime;
    bool started = false;
};

// The lowest screen row (pixels from the bottom) of the HUD's top band.
float HudBottom(Engine::World& world) {
    Engine::GameObject* counter = world.Find("HudCanvas/SafeArea/EvilsCount");
    if (!counter) return 0.0f;
    Engine::Vec2 corners[4];
    counter->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    return corners[0].y;
}
}  // namespace

TEST(PlayFraming, CorpsInTheLowerThirdAndTheRoadAheadInView) {
    BattleRun run;
    run.Frames(60);  // set-up done: the unit and the hero stand at the start, waiting for a tap
    Engine::World& world = run.runtime->world();
    CorpsBattle::CorpsUnit* unit = CorpsBattle::CorpsUnit::Instance();
    Engine::GameObject* camGo = world.Find("Main Camera");
    ASSERT_TRUE(unit && camGo);
    auto* gameCamera = camGo->GetComponent<CorpsBattle::GameCamera>();
    auto* camera = camGo->GetComponent<Engine::Camera>();
    ASSERT_TRUE(gameCamera && camera);
    const float hudBottom = HudBottom(world);
    ASSERT_GT(hudBottom, 640.0f);
    const float spacing = CorpsBattle::CorpsFormation::SOLDIER_SPACING;

    for (int rows = 1; rows <= 6; ++rows) {
        // The size the formation gives rows of five; the camera eases to the row count.
        const float depth = static_cast<float>(rows) * spacing + 1.0f;
        unit->RemakeUnitSize({5.0f * spacing, 1.0f, depth});
        gameCamera->SetCorpsFiveCount(rows);
        run.Frames(180);
        const Vec3 forward = unit->transform().forward();
        const Vec3 centre = unit->transform().position() + Vec3(0.0f, 1.0f, 0.0f);
        const Vec3 heroRow = centre - forward * (depth * 0.5f - 0.7f);
        const Vec3 monsterTop = unit->GetForerunnerPosition() + forward * 20.0f + Vec3(0.0f, 2.8f, 0.0f);

        const Vec3 atRest = camera->WorldToViewportPoint(centre);
        EXPECT_LT(atRest.y, 1.0f / 3.0f) << rows << " rows, standing";
        EXPECT_GT(camera->WorldToViewportPoint(heroRow).y, 0.03f) << rows << " rows: the hero's row";
        const Vec3 monster = camera->WorldToScreenPoint(monsterTop);
        EXPECT_LT(monster.y, hudBottom) << rows << " rows: a monster 20 units ahead meets the HUD";
        EXPECT_GT(monster.z, 0.0f);

        // Marching at full speed the camera trails the front by about 2.5 units (it closes 5 %
        // of the gap per frame while the front moves 8 / 60 units).
        const Vec3 eye = camGo->transform().position();
        camGo->transform().SetPosition(eye - forward * 2.5f);
        EXPECT_LT(camera->WorldToViewportPoint(centre).y, 1.0f / 3.0f) << rows << " rows, marching";
        camGo->transform().SetPosition(eye);
    }
}

// The rotation button sits at the lower right, where the hero at the back of a turned corps
// can stand on the screen: while he is behind it, it fades (and comes back when he leaves).
TEST(PlayFraming, TheRotationButtonFadesWhileTheHeroIsBehindIt) {
    BattleRun run;
    run.Frames(60);
    Engine::World& world = run.runtime->world();
    CorpsBattle::CorpsGameMaster* master = CorpsBattle::CorpsGameMaster::Instance();
    Engine::GameObject* buttonGo = world.Find("HudCanvas/SafeArea/RotationButton");
    auto* camera = Engine::Camera::main();
    ASSERT_TRUE(master && master->PlayerChara() && buttonGo && camera);
    auto* button = buttonGo->GetComponent<CorpsBattle::RotationButton>();
    ASSERT_TRUE(button);
    button->Show();
    run.Frames(30);
    EXPECT_FLOAT_EQ(button->alpha(), 1.0f);  // the hero stands mid-screen

    // The hero stands still at the start; the button is moved over him and back.
    auto* rect = buttonGo->GetComponent<Engine::RectTransform>();
    Engine::Vec2 corners[4];
    rect->GetWorldCorners(corners);
    const Engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const float pixelsPerUnit = (corners[2].x - corners[0].x) / rect->sizeDelta().x;
    const Vec3 heroScreen = camera->WorldToScreenPoint(master->PlayerChara()->transform().position());
    const Engine::Vec2 shown = rect->anchoredPosition();
    ASSERT_FALSE(button->CoversScreenPoint(heroScreen));
    rect->SetAnchoredPosition(shown + (Engine::Vec2{heroScreen.x, heroScreen.y} - centre) / pixelsPerUnit);
    EXPECT_TRUE(button->CoversScreenPoint(heroScreen));
    run.Frames(4);
    EXPECT_LT(button->alpha(), 1.0f);
    EXPECT_GT(button->alpha(), 0.35f);  // fading, not switched
    run.Frames(8);
    EXPECT_FLOAT_EQ(button->alpha(), 0.35f);
    rect->SetAnchoredPosition(shown);
    run.Frames(12);
    EXPECT_FLOAT_EQ(button->alpha(), 1.0f);
}
