// The game camera: following the front of the corps, pulling back for rows, the clear
// shot's search for a free view and the game-over flight that stops when blocked.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/base_system/CommonDefines.h"
#include "game/battle/camera/GameCamera.h"
#include "game/battle/characters/PlayerChara2nd.h"
#include "game/battle/core/IMonsterChara.h"
#include "game/battle/corps/CorpsUnit.h"
#include "support/FrameDriver.h"
#include "support/VecNear.h"
#include "tests/game/battle/BattleTestScene.h"

using namespace CorpsBattle;
using Engine::GameObject;
using Engine::Quat;
using Engine::Vec3;

namespace {

constexpr float PI = 3.14159265f;

GameCamera* MakeCamera(Engine::World& world) {
    GameObject* go = world.CreateObject("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<Engine::Camera>();
    return go->AddComponent<GameCamera>();
}

// ---- Following ------------------------------------------------------------------------------

struct FollowCase {
    const char* name;
    float frameDelta;
    float closedPerFrame;  // share of the remaining distance closed in one frame
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class GameCameraFollow : public ::testing::TestWithParam<FollowCase> {};

TEST_P(GameCameraFollow, ClosesOnTheFrontOfTheUnit) {
    const FollowCase c = GetParam();
    TestSupport::FrameDriver driver(c.frameDelta);
    GameCamera* cam = MakeCamera(driver.world);
    CorpsUnit* unit = driver.world.CreateObject("CorpsUnit")->AddComponent<CorpsUnit>();
    cam->SetCorpsUnit(unit);
    driver.Frame();  // the world's first frame has the default 1/60 s
    const Vec3 eye{0.0f, 33.8f, -30.5f};
    EXPECT_VEC_NEAR(cam->transform().position(), Vec3(0.0f, 0.0f, 1.5f) * 0.05f + eye, 1e-4f) << "first frame";
    unit->transform().SetPosition({0.0f, 0.0f, 20.0f});  // the front is now at z 21.5
    Vec3 followed = cam->transform().position() - eye;
    for (int i = 0; i < 3; ++i) {
        driver.Frame();
        const Vec3 now = cam->transform().position() - eye;
        EXPECT_NEAR(now.z, followed.z + (21.5f - followed.z) * c.closedPerFrame, 1e-3f) << c.name << " frame " << i;
        followed = now;
    }
    EXPECT_EQ(cam->transform().rotation(), Quat::Identity());  // following never turns the camera
}

INSTANTIATE_TEST_SUITE_P(Frames, GameCameraFollow,
                         ::testing::Values(FollowCase{"60 fps", 1.0f / 60.0f, 0.05f},
                                           FollowCase{"half a second", 0.5f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.frameDelta > 0.1f ? "Long" : "Fps60"); });

TEST(GameCamera, WithoutAUnitNothingMoves) {
    TestSupport::FrameDriver driver;
    GameCamera* cam = MakeCamera(driver.world);
    cam->transform().SetPosition({1.0f, 2.0f, 3.0f});
    driver.Frames(3);
    EXPECT_EQ(cam->transform().position(), Vec3(1.0f, 2.0f, 3.0f));
}

// ---- Rows ---------------------------------------------------------------------------------------

Vec3 Ease(const Vec3& from, const Vec3& to, float t) {
    return Vec3::Lerp(from, to, 1.0f - std::cos(std::min(t, 1.0f) * PI / 2.0f));
}

TEST(GameCamera, ThreeRowsPullTheEyeBackAndARowChangeRestartsTheEasing) {
    TestSupport::FrameDriver driver;
    GameCamera* cam = MakeCamera(driver.world);
    driver.Frame();
    cam->SetCorpsFiveCount(3);
    driver.Frames(70);
    EXPECT_VEC_NEAR(cam->currentEyeOffset(), Vec3(0.0f, 34.8f, -31.4f), 1e-5f) << "three rows";

    cam->SetCorpsFiveCount(6);
    driver.Frames(20);
    const Vec3 midway = cam->currentEyeOffset();
    const Vec3 six{0.0f, 33.8f + 2.5f, -30.5f - 2.25f};
    EXPECT_GT(midway.y, 34.8f);
    EXPECT_LT(midway.y, six.y);
    cam->SetCorpsFiveCount(2);  // back to two rows before six are reached
    const Vec3 two{0.0f, 34.3f, -30.95f};
    // The new easing starts from where the offset is, with its own clock.
    EXPECT_VEC_NEAR(cam->currentEyeOffset(), Ease(midway, two, Engine::Time::deltaTime()), 1e-4f) << "restart";
    driver.Frames(70);
    EXPECT_VEC_NEAR(cam->currentEyeOffset(), two, 1e-5f) << "two rows";
}

// ---- The clear shot ---------------------------------------------------------------------------------

class ClearShotTest : public ::testing::Test {
protected:
    ClearShotTest() {
        cam = MakeCamera(s.world());
        cam->transform().SetPosition({0.0f, 30.0f, -30.0f});
        hero = s.Object("Hero", HERO)->AddComponent<PlayerChara2nd>();
        cam->SetPlayerChara(hero);
    }
    void Obstacle(Vec3 at) { s.Box(s.Object("Wall", at), {0.6f, 0.6f, 0.6f}); }

    static constexpr Vec3 HERO{4.0f, 0.0f, 6.0f};
    BattleTest::Scene s;
    GameCamera* cam = nullptr;
    PlayerChara2nd* hero = nullptr;
};

TEST_F(ClearShotTest, FreeViewEndsFiveBehindAndLooksAboveTheHero) {
    s.Frames(1);
    cam->StartClearCamera();
    EXPECT_FALSE(cam->isFollowing());
    EXPECT_VEC_NEAR(cam->GetDramaticCameraPosition(), HERO + Vec3(0.0f, 2.5f, -5.0f), 1e-5f);
    s.Frames(155);  // past 2.5 s
    EXPECT_VEC_NEAR(cam->transform().position(), HERO + Vec3(0.0f, 2.5f, -5.0f), 1e-4f);
    const Vec3 look = (HERO + Vec3(0.0f, 2.0f, 0.0f) - cam->transform().position()).Normalized();
    EXPECT_VEC_NEAR(cam->transform().forward(), look, 1e-4f);
}

TEST_F(ClearShotTest, BlockedViewTurnsTheOffsetClockwise) {
    Obstacle(HERO + Vec3(0.0f, 2.25f, -2.5f));  // on the line from the look-at point to the first eye
    s.Frames(1);
    cam->StartClearCamera();
    const float a = 22.5f * PI / 180.0f;
    // Clockwise seen from above: from behind (-z) toward the left (-x).
    const Vec3 turned{-5.0f * std::sin(a), 2.5f, -5.0f * std::cos(a)};
    EXPECT_VEC_NEAR(cam->GetDramaticCameraPosition(), HERO + turned, 1e-4f);
    s.Frames(155);
    EXPECT_VEC_NEAR(cam->transform().position(), HERO + turned, 1e-4f);
}

TEST_F(ClearShotTest, EveryDirectionBlockedKeepsTheFirstOffset) {
    // A ring of walls around the look-at point.
    for (int i = 0; i < 16; ++i) {
        const float a = float(i) * 22.5f * PI / 180.0f;
        Obstacle(HERO + Vec3(-2.0f * std::sin(a), 2.25f, -2.0f * std::cos(a)));
    }
    s.Frames(1);
    cam->StartClearCamera();
    EXPECT_VEC_NEAR(cam->GetDramaticCameraPosition(), HERO + Vec3(0.0f, 2.5f, -5.0f), 1e-5f);
}

// ---- The game-over flight ----------------------------------------------------------------------------

class KillerProbe final : public Engine::Component, public IMonsterChara {
public:
    void GetCameraPos(Engine::Transform*& root, Vec3& offset) override {
        root = &transform();
        offset = {0.0f, 0.0f, 0.0f};
    }
    void GetTargetPositionToAim(Vec3& targetPos) override { targetPos = transform().position(); }
};

TEST(GameCameraOver, StopsOnTheFirstBlockedFrame) {
    BattleTest::Scene s;
    GameCamera* cam = MakeCamera(s.world());
    const Vec3 start{0.0f, 5.0f, -10.0f};
    cam->transform().SetPositionAndRotation(start, Quat::LookRotation(-start));
    GameObject* body = s.Object("HeroRagdoll", {0.0f, 0.0f, 0.0f});
    GameObject* killer = s.Object("Killer", {4.0f, 5.0f, -10.0f});
    killer->AddComponent<KillerProbe>();
    s.Frames(1);
    cam->StartOverCamera(&body->transform(), killer);
    s.Frames(30);  // half a second: still flying toward the killer's camera point
    const Vec3 eye = cam->transform().position();
    EXPECT_GT(eye.x, 0.5f);
    EXPECT_LT(eye.x, 4.0f);
    EXPECT_VEC_NEAR(cam->transform().forward(), (body->transform().position() - eye).Normalized(), 1e-4f);

    // A wall between the camera and the hero: this frame does not move the camera.
    const Vec3 d = (body->transform().position() - eye).Normalized();
    GameObject* wall = s.Object("Wall", body->transform().position() - d * 1.0f);
    s.Box(wall, {0.6f, 0.6f, 0.6f});
    const Quat rot = cam->transform().rotation();
    s.Frames(1);
    EXPECT_EQ(cam->transform().position(), eye);
    EXPECT_EQ(cam->transform().rotation(), rot);
    // The flight has ended: removing the wall does not start it again.
    s.world().Destroy(wall);
    s.Frames(20);
    EXPECT_EQ(cam->transform().position(), eye);
}

// The body lies on the ground: the flight ends at the close shot beside the killer unless
// something stands between the eye and the body.
struct OverViewCase {
    const char* name;
    int obstacleLayer;  // -1: none
    float obstacleAt;   // share of the way from the body to the killer's camera point
    bool reachesTheShot;
};

class GameCameraOverView : public ::testing::TestWithParam<OverViewCase> {};

TEST_P(GameCameraOverView, GroundUnderTheBodyDoesNotBlockIt) {
    const OverViewCase c = GetParam();
    BattleTest::Scene s;
    GameObject* ground = s.Object("Ground", {0.0f, -0.5f, 0.0f}, ProjectName::CommonDefines::OBJ_LAYER_GROUND);
    s.Box(ground, {60.0f, 1.0f, 60.0f});
    GameCamera* cam = MakeCamera(s.world());
    const Vec3 start{0.0f, 22.0f, -20.0f};
    cam->transform().SetPositionAndRotation(start, Quat::LookRotation(Vec3(0.0f, -22.0f, 20.0f)));
    GameObject* body = s.Object("HeroRagdoll", {0.0f, 0.15f, 0.0f});
    const Vec3 shot{3.0f, 1.5f, -4.0f};
    GameObject* killer = s.Object("Killer", shot);
    killer->AddComponent<KillerProbe>();
    if (c.obstacleLayer >= 0) {
        GameObject* obstacle =
            s.Object("Obstacle", body->transform().position() + (shot - body->transform().position()) * c.obstacleAt,
                     c.obstacleLayer);
        s.Box(obstacle, {0.8f, 0.8f, 0.8f});
    }
    s.Frames(1);
    cam->StartOverCamera(&body->transform(), killer);
    s.Frames(90);  // the eye reaches the killer's camera point after 0.8 s
    const Vec3 eye = cam->transform().position();
    if (c.reachesTheShot)
        EXPECT_VEC_NEAR(eye, shot, 1e-4f);
    else
        EXPECT_GT((eye - shot).Length(), 1.0f) << "the flight went on through the obstacle";
    EXPECT_LT(eye.y, start.y);  // it has left the play view in every case
    EXPECT_VEC_NEAR(cam->transform().forward(), (body->transform().position() - eye).Normalized(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameCameraOverView,
    ::testing::Values(OverViewCase{"NothingBetween", -1, 0.0f, true},
                      OverViewCase{"WallBetween", ProjectName::CommonDefines::OBJ_LAYER_DEFAULT, 0.3f, false},
                      OverViewCase{"GroundRidgeBetween", ProjectName::CommonDefines::OBJ_LAYER_GROUND, 0.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameCameraOver, KillerThatDoesNotAnswerFreezesTheCamera) {
    BattleTest::Scene s;
    GameCamera* cam = MakeCamera(s.world());
    cam->transform().SetPosition({0.0f, 5.0f, -10.0f});
    GameObject* body = s.Object("HeroRagdoll", {});
    GameObject* killer = s.Object("Killer", {4.0f, 5.0f, -10.0f});
    s.Frames(1);
    cam->StartOverCamera(&body->transform(), killer);
    s.Frames(30);
    EXPECT_EQ(cam->transform().position(), Vec3(0.0f, 5.0f, -10.0f));
    EXPECT_FALSE(cam->isFollowing());
}

}  // namespace
