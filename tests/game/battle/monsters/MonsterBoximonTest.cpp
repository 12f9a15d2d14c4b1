// The monster's routine chain: anger on sight and on pain, the charge and its decisions,
// one attack hitting everything in reach once, the way home and the turn at home; its
// death: the report, the impulse away from the killer, the squash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/Template.h"
#include "game/battle/corps/CorpsUnitDebug.h"
#include "support/VecNear.h"
#include "tests/game/battle/monsters/MonsterTestScene.h"

using namespace CorpsBattle;
using namespace MonsterTest;
using Engine::Quat;
using Engine::Vec3;
using State = MonsterBoximon::State;

namespace {

constexpr int SECOND = 60;  // frames

class MonsterBoximonTest : public ::testing::Test, public MonsterScene {};

TEST_F(MonsterBoximonTest, FirstFrameRegistersAnEvilWithFullLifeAndIdles) {
    MonsterParts m = Monster("Monster", {});
    s.Frames(2);
    EXPECT_EQ(master->countOfEvils(), 1);
    EXPECT_EQ(m.go->GetComponent<CharaLife>()->NowLife(), MonsterBoximon::MAX_LIFE);
    EXPECT_EQ(m.monster->m_state, State::Idle);
    EXPECT_EQ(m.monster->monstersWill(), nullptr);
    bool alive = false;
    m.monster->IsAlive(alive);
    EXPECT_TRUE(alive);
    s.Frames(4 * SECOND);  // nothing in view, at home: idles on
    EXPECT_EQ(m.monster->m_state, State::Idle);
}

TEST_F(MonsterBoximonTest, SightMakesItChargeAndTurnTowardTheTarget) {
    MonsterParts m = Monster("Monster", {});
    BlowRecorder* victim = Chara("Victim", {20.0f, 0.0f, 0.0f});
    s.Frames(2);
    Move(victim, {2.0f, 0.0f, 5.0f});
    EXPECT_LT(FramesUntil(m.monster, State::Angry, 5), 5);
    s.Frames(SECOND);
    Vec3 fwd = m.go->transform().forward();
    Vec3 to = Vec3(2.0f, 0.0f, 5.0f).Normalized();
    EXPECT_GT(Vec3::Dot(fwd, to), 0.999f);
    // In view, near, nothing in reach and close to home: charge after charge.
    s.Frames(6 * SECOND);
    EXPECT_EQ(m.monster->m_state, State::Angry);
}

TEST_F(MonsterBoximonTest, PainAloneRousesItAgainstTheCorpsHull) {
    MonsterParts m = Monster("Monster", {});
    Engine::GameObject* hull = s.Object("Hull", {-3.0f, 0.0f, 3.0f});
    hull->AddComponent<CorpsUnitDebug>();
    s.Frames(2);
    m.monster->PutDamage(1.0f, 1.0f, s.Object("Attacker", {0.0f, 0.0f, -5.0f}));
    EXPECT_FLOAT_EQ(m.monster->painTimer(), MonsterBoximon::PAIN_TIME_FROM_DAMAGE);
    EXPECT_EQ(m.go->GetComponent<CharaLife>()->NowLife(), MonsterBoximon::MAX_LIFE - 1.0f);
    EXPECT_LT(FramesUntil(m.monster, State::Angry, 5), 5);
    s.Frames(SECOND);
    // Turned toward the hull, which it never saw.
    EXPECT_GT(Vec3::Dot(m.go->transform().forward(), Vec3(-1.0f, 0.0f, 1.0f).Normalized()), 0.999f);
}

TEST_F(MonsterBoximonTest, AFarTargetSendsItHomeWhereItTurnsToItsHomeRotationAndIdles) {
    MonsterParts m = Monster("Monster", {});
    BlowRecorder* victim = Chara("Victim", {20.0f, 0.0f, 0.0f});
    s.Frames(2);
    Move(victim, {0.0f, 0.0f, 5.0f});
    FramesUntil(m.monster, State::Angry, 5);
    Move(victim, {0.0f, 0.0f, 30.0f});  // out of view and beyond the chase distance
    // Home, and already facing its home rotation: the way home ends in the frame it starts,
    // and the monster idles.
    EXPECT_LT(FramesUntil(m.monster, State::Idle, 5 * SECOND), 5 * SECOND);
    s.Frames(3 * SECOND);
    EXPECT_EQ(m.monster->m_state, State::Idle);
}

TEST_F(MonsterBoximonTest, AwayFromHomeItAimsHomeThenTurnsOnTheSpotAtHalfATurnPerSecond) {
    MonsterParts m = Monster("Monster", {});
    s.Frames(2);
    m.go->transform().SetPosition({0.0f, 0.0f, 10.0f});
    EXPECT_LT(FramesUntil(m.monster, State::GoBack, 4 * SECOND), 4 * SECOND);
    s.Frames(2 * SECOND);  // re-aimed at home (behind it) and turned there
    EXPECT_GT(Vec3::Dot(m.go->transform().forward(), Vec3(0.0f, 0.0f, -1.0f)), 0.999f);
    EXPECT_EQ(m.monster->m_state, State::GoBack);
    // Home reached and passed: it turns from facing -z back to +z, 180 degrees.
    m.go->transform().SetPosition({0.0f, 0.0f, -1.0f});
    s.Frames(SECOND / 2);
    EXPECT_EQ(m.monster->m_state, State::GoBack);
    EXPECT_NEAR(Quat::Angle(m.go->transform().rotation(), Quat::Identity()), 90.0f, 6.0f);
    EXPECT_LT(FramesUntil(m.monster, State::Idle, SECOND), SECOND);
    EXPECT_LT(Quat::Angle(m.go->transform().rotation(), Quat::Identity()), 10.0f);
}

TEST_F(MonsterBoximonTest, OneAttackHitsEveryoneInReachOnceAndDoubleFromBehind) {
    MonsterParts m = Monster("Monster", {}, -1, 1.5f);
    BlowRecorder* facing = Chara("Facing", {20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    BlowRecorder* turned = Chara("Turned", {22.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    BlowRecorder* onlySeen = Chara("OnlySeen", {24.0f, 0.0f, 0.0f});
    s.Frames(2);
    Move(facing, {-0.5f, 0.0f, 1.5f});
    Move(turned, {0.5f, 0.0f, 1.5f});
    Move(onlySeen, {0.0f, 0.0f, 5.0f});
    // With something in reach about nine charges in ten end in an attack; one run of
    // ten seconds sees at least one.
    EXPECT_LT(FramesUntil(m.monster, State::Attack, 10 * SECOND), 10 * SECOND);
    s.Frames(3);
    EXPECT_TRUE(facing->blows.empty());  // no blow before the "action" event
    m.events->AnimEvent_Action();
    s.Frames(1);
    m.events->AnimEvent_Action();  // a second event in the same attack strikes nobody
    s.Frames(3);
    ASSERT_EQ(facing->blows.size(), 1u);
    ASSERT_EQ(turned->blows.size(), 1u);
    EXPECT_FLOAT_EQ(facing->blows[0].damage, 1.5f);
    EXPECT_FLOAT_EQ(turned->blows[0].damage, 3.0f);  // struck from behind
    EXPECT_EQ(facing->blows[0].attacker, m.go);
    EXPECT_TRUE(onlySeen->blows.empty());
    EXPECT_EQ(m.monster->m_state, State::Attack);
    m.events->AnimEvent_Next();
    s.Frames(2);
    EXPECT_EQ(m.monster->m_state, State::Angry);  // still something in view
}

TEST_F(MonsterBoximonTest, AnAttackWithoutItsEndEventStopsAfterThreeSecondsAndIdlesWithNothingInView) {
    MonsterParts m = Monster("Monster", {});
    BlowRecorder* victim = Chara("Victim", {20.0f, 0.0f, 0.0f});
    s.Frames(2);
    Move(victim, {0.0f, 0.0f, 1.5f});
    ASSERT_LT(FramesUntil(m.monster, State::Attack, 10 * SECOND), 10 * SECOND);
    Move(victim, {20.0f, 0.0f, 0.0f});
    s.Frames(2 * SECOND);
    EXPECT_EQ(m.monster->m_state, State::Attack);
    EXPECT_LT(FramesUntil(m.monster, State::Idle, 2 * SECOND), 2 * SECOND);
    EXPECT_TRUE(victim->blows.empty());
}

TEST_F(MonsterBoximonTest, TheKillingBlowReportsTheDeathAndThrowsTheBodyAwayAndUp) {
    MonsterParts m = Monster("Monster", {});
    Engine::GameObject* killer = s.Object("Killer", {-3.0f, 0.0f, 0.0f});
    s.Frames(2);
    ASSERT_EQ(master->countOfEvils(), 1);
    m.monster->PutDamage(MonsterBoximon::MAX_LIFE, 1.0f, killer);
    EXPECT_EQ(m.monster->m_state, State::Dead);
    EXPECT_EQ(master->countOfEvils(), 0);
    EXPECT_TRUE(m.go->GetComponent<Engine::BoxCollider>()->enabled());  // it still lands
    EXPECT_EQ(m.go->layer(), CommonDefines::OBJ_LAYER_ONLY_TO_GROUND);
    bool alive = true;
    m.monster->IsAlive(alive);
    EXPECT_FALSE(alive);
    s.Frames(1);
    Vec3 v = m.body->velocity();
    Vec3 expected = Vec3(3.0f, 2.0f, 0.0f).Normalized() * 10.0f;
    EXPECT_VEC_NEAR(v, expected, 0.05f);
    // Later blows change nothing.
    m.monster->PutDamage(5.0f, 1.0f, killer);
    EXPECT_EQ(m.go->GetComponent<CharaLife>()->NowLife(), 0.0f);
    EXPECT_EQ(m.monster->m_state, State::Dead);
}

TEST_F(MonsterBoximonTest, TheCorpseSquashesToAQuarterOfItsHeightButNotBelowOne) {
    struct Case {
        float height, squashed;
    };
    for (Case c : {Case{3.0f, 1.0f}, Case{1.0f, 1.0f}, Case{8.0f, 2.0f}}) {
        MonsterParts m = Monster("Monster", {});
        m.go->transform().SetLocalScale({2.0f, c.height, 2.0f});
        s.Frames(2);
        m.monster->PutDamage(MonsterBoximon::MAX_LIFE, 1.0f, s.Object("Killer", {0.0f, 0.0f, -3.0f}));
        m.body->SetKinematic(true);  // keep it where it fell
        s.Frames(SECOND);
        EXPECT_EQ(m.go->transform().localScale().y, c.height) << "no squash before the death event";
        m.events->AnimEvent_Action();
        s.Frames(SECOND / 4 + SECOND / 2 + 2);
        float mid = m.go->transform().localScale().y;
        if (c.height > c.squashed) {
            EXPECT_LT(mid, c.height);
            EXPECT_GT(mid, c.squashed);
        }
        s.Frames(SECOND);
        EXPECT_EQ(m.go->transform().localScale(), Vec3(2.0f, c.squashed, 2.0f)) << c.height;
        s.world().Destroy(m.go);
        s.Frames(1);
    }
}

TEST_F(MonsterBoximonTest, CameraAndAimPointsFollowTheBodyScale) {
    MonsterParts m = Monster("Monster", {1.0f, 0.0f, 2.0f});
    m.go->transform().SetLocalScale({2.0f, 3.0f, 4.0f});
    s.Frames(1);
    Engine::Transform* root = nullptr;
    Vec3 offset;
    EXPECT_TRUE(SendGetCameraPos(m.go, root, offset));
    EXPECT_EQ(root, &m.go->transform());
    EXPECT_NEAR(offset.x, 1.2f, 1e-5f);
    EXPECT_NEAR(offset.y, 3.0f, 1e-5f);
    EXPECT_NEAR(offset.z, -14.0f, 1e-5f);
    Vec3 aim;
    EXPECT_TRUE(SendGetTargetPositionToAim(m.go, aim));
    EXPECT_NEAR(aim.y, 2.25f, 1e-4f);
    ItemKind kind = ItemKind::None;
    EXPECT_TRUE(SendIsEquipAnything(m.go, kind));
    EXPECT_EQ(kind, ItemKind::None);
}

}  // namespace

namespace {

// The monster template of the stages, with its model, clips and their events.
TEST_F(MonsterBoximonTest, TheStageMonsterChargesOnItsOwnLegsAndItsClipStrikesOnce) {
    s.Box(s.Object("Ground", {0.0f, -0.5f, 0.0f}, CommonDefines::OBJ_LAYER_GROUND), {40.0f, 1.0f, 40.0f});
    std::string error;
    Engine::TemplateRef tmpl = Engine::Resources::Load<Engine::Template>("templates/Monster", &error);
    ASSERT_TRUE(tmpl) << error;
    Engine::GameObject* go = Engine::Instantiate(tmpl, Vec3{}, Quat::Identity());
    ASSERT_NE(go, nullptr);
    auto* monster = go->GetComponent<MonsterBoximon>();
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(go->layer(), CommonDefines::OBJ_LAYER_ENEMY);
    auto* solid = go->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->isTrigger());
    BlowRecorder* victim = Chara("Victim", {0.0f, 0.5f, 30.0f});
    s.Frames(10);
    Vec3 home = go->transform().position();
    Move(victim, {0.0f, 0.5f, 8.0f});
    ASSERT_LT(FramesUntil(monster, State::Angry, 5), 5);
    s.Frames(SECOND);
    EXPECT_GT(go->transform().position().z - home.z, 1.0f) << "root motion carries it forward";
    ASSERT_LT(FramesUntil(monster, State::Attack, 10 * SECOND), 10 * SECOND);
    int frames = 0;
    while (monster->m_state == State::Attack && frames < 4 * SECOND) {
        s.Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 3 * SECOND) << "the clip's end event closes the attack";
    ASSERT_EQ(victim->blows.size(), 1u);
    EXPECT_FLOAT_EQ(victim->blows[0].damage, MonsterBoximon::ATTACK_POWER);
}

// The corpse of the stage's monster is thrown up and away, then lies on the ground for good,
// squashed; it no longer meets characters: one dropped onto it falls through to the ground.
TEST_F(MonsterBoximonTest, TheStageMonstersCorpseLiesOnTheGroundAndMeetsNoCharacter) {
    std::string error;
    ASSERT_TRUE(Engine::LoadProjectSettings("project.json", s.world().settings(), error)) << error;  // the layers
    s.Box(s.Object("Ground", {0.0f, -0.5f, 0.0f}, CommonDefines::OBJ_LAYER_GROUND), {40.0f, 1.0f, 40.0f});
    Engine::TemplateRef tmpl = Engine::Resources::Load<Engine::Template>("templates/Monster", &error);
    ASSERT_TRUE(tmpl) << error;
    Engine::GameObject* go = Engine::Instantiate(tmpl, Vec3{}, Quat::Identity());
    ASSERT_NE(go, nullptr);
    auto* monster = go->GetComponent<MonsterBoximon>();
    s.Frames(10);
    monster->PutDamage(1000.0f, 1.0f, s.Object("Killer", {0.0f, 0.0f, -3.0f}));
    s.Frames(SECOND / 4);
    EXPECT_GT(go->transform().position().y, 0.05f) << "thrown upward";
    s.Frames(4 * SECOND);
    const Vec3 rest = go->transform().position();
    EXPECT_NEAR(rest.y, 0.0f, 0.05f) << "the corpse lies on the ground";
    EXPECT_LT(go->transform().Find("Model")->localScale().y, 2.6f) << "and is squashed";

    Engine::GameObject* chara = s.Object("Soldier", rest + Vec3(0.0f, 4.0f, 0.0f), CommonDefines::OBJ_LAYER_CHARACTER);
    s.Box(chara, {0.5f, 1.0f, 0.5f});
    s.Body(chara)->SetFreezeRotation(true, true, true);
    s.Frames(3 * SECOND);
    EXPECT_NEAR(chara->transform().position().y, 0.5f, 0.05f) << "the soldier stands on the ground, not on the corpse";
    EXPECT_NEAR(go->transform().position().y, rest.y, 1e-3f) << "still there";
}

}  // namespace
