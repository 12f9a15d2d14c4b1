// Weapons and arrows: the arrow's aim and flight, where it sticks and when it goes, and a
// weapon refused by the hero and taken by the next farmer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "game/base_system/CommonDefines.h"
#include "game/battle/characters/FarmerChara.h"
#include "game/battle/characters/ItemArrow.h"
#include "game/battle/characters/ItemBase.h"
#include "game/battle/characters/PlayerChara2nd.h"
#include "game/battle/core/CharaLife.h"
#include "game/battle/core/CharaParts.h"
#include "support/VecNear.h"
#include "tests/game/battle/BattleTestScene.h"
#include "tests/game/battle/characters/StandInMonster.h"

using namespace CorpsBattle;
using BattleTest::StandInMonster;
using Engine::GameObject;
using Engine::Vec3;
using ProjectName::CommonDefines;

namespace {

class ArrowTest : public ::testing::Test {
protected:
    ArrowTest() { Engine::TypeRegistry::Get().Register<StandInMonster>("StandInMonster"); }
    /// An arrow as its template makes it: a body and a small trigger at the nose.
    ItemArrow* Arrow(Vec3 start) {
        arrowGo = s.Object("Arrow", start);
        s.Body(arrowGo, false, true);  // the arrow itself makes the body kinematic
        auto* nose = arrowGo->AddComponent<Engine::SphereCollider>();
        nose->SetRadius(0.1f);
        nose->SetTrigger(true);
        return arrowGo->AddComponent<ItemArrow>();
    }
    GameObject* Ground() {
        GameObject* g = s.Object("Ground", {0.0f, -0.5f, 0.0f}, CommonDefines::OBJ_LAYER_GROUND);
        s.Box(g, {100.0f, 1.0f, 100.0f});
        return g;
    }
    float RunFor(float seconds) {
        float t = 0.0f;
        while (t < seconds) {
            s.Frames(1);
            t += Engine::Time::deltaTime();
        }
        return t;
    }
    BattleTest::Scene s;
    GameObject* arrowGo = nullptr;
};

struct AimCase {
    const char* name;
    Vec3 target;  // from the origin
    Vec3 speed;
};

void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class ArrowAim : public ArrowTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ArrowAim, StartVelocityPassesThroughTheTarget) {
    const AimCase& c = GetParam();
    ItemArrow* arrow = Arrow({0.0f, 0.0f, 0.0f});
    arrow->SetTarget(c.target, nullptr);
    EXPECT_VEC_NEAR(arrow->speed(), c.speed, 1e-4f);
    // The nose points along the start velocity.
    Vec3 nose = arrowGo->transform().forward();
    EXPECT_NEAR(Vec3::Dot(nose, arrow->speed().Normalized()), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Targets, ArrowAim,
                         ::testing::Values(AimCase{"TenAwaySameHeight", {10.0f, 0.0f, 0.0f}, {10.0f, 14.7f, 0.0f}},
                                           AimCase{"FiveAwayTwoBelow", {0.0f, -2.0f, 5.0f}, {0.0f, 3.35f, 10.0f}},
                                           // Straight above: a 0.1 s flight onto the point.
                                           AimCase{"StraightAbove", {0.0f, 5.0f, 0.0f}, {0.0f, 51.47f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrowTest, FliesThroughSoldiersSticksInTheGroundAndGoesTenSecondsLater) {
    Ground();
    GameObject* soldier = s.Object("Soldier", {3.0f, 1.5f, 0.0f}, CommonDefines::OBJ_LAYER_CHARACTER);
    s.Box(soldier, {0.6f, 6.0f, 0.6f});
    ItemArrow* arrow = Arrow({0.0f, 1.0f, 0.0f});
    arrow->SetTarget({6.0f, 0.0f, 0.0f}, nullptr);
    Engine::Handle<GameObject> handle(arrowGo);
    RunFor(0.45f);  // past the soldier
    ASSERT_TRUE(handle.Get());
    EXPECT_TRUE(arrow->isFlying());
    EXPECT_GT(arrowGo->transform().position().x, 3.5f);
    RunFor(0.5f);
    EXPECT_FALSE(arrow->isFlying());
    Vec3 stuck = arrowGo->transform().position();
    EXPECT_NEAR(stuck.x, 6.0f, 0.5f);
    RunFor(9.0f);
    ASSERT_TRUE(handle.Get());
    EXPECT_EQ(arrowGo->transform().position(), stuck);
    RunFor(1.5f);
    EXPECT_FALSE(handle.Get());
}

TEST_F(ArrowTest, SticksInAMonsterWoundsItAndMovesWithIt) {
    GameObject* monsterGo = s.Object("Monster", {5.0f, 1.0f, 0.0f}, CommonDefines::OBJ_LAYER_ENEMY);
    s.Box(monsterGo, {1.0f, 2.0f, 1.0f});
    s.Body(monsterGo, true, false);
    auto* monsterLife = monsterGo->AddComponent<CharaLife>();
    monsterLife->SetMaxLife(50.0f);
    auto* monster = monsterGo->AddComponent<StandInMonster>();
    GameObject* archer = s.Object("Archer", {});
    ItemArrow* arrow = Arrow({0.0f, 1.0f, 0.0f});
    arrow->SetTarget({5.0f, 1.0f, 0.0f}, archer);
    RunFor(1.0f);
    EXPECT_FALSE(arrow->isFlying());
    EXPECT_EQ(monster->hits, 1);
    EXPECT_EQ(monster->lastAttacker, archer);
    EXPECT_FLOAT_EQ(monsterLife->NowLife(), 49.8f);
    ASSERT_EQ(arrowGo->transform().parent(), &monsterGo->transform());
    Vec3 before = arrowGo->transform().position();
    monsterGo->transform().SetPosition(monsterGo->transform().position() + Vec3(0.0f, 0.0f, 2.0f));
    EXPECT_NEAR(arrowGo->transform().position().z, before.z + 2.0f, 1e-4f);
    RunFor(2.0f);
    EXPECT_EQ(monster->hits, 1) << "an arrow never hits twice";
}

TEST_F(ArrowTest, ArrowThatHitsNothingIsRemoved) {
    ItemArrow* arrow = Arrow({0.0f, 1.0f, 0.0f});
    arrow->SetTarget({10.0f, 1.0f, 0.0f}, nullptr);
    Engine::Handle<GameObject> handle(arrowGo);
    RunFor(ItemArrow::MAX_FLIGHT_TIME - 0.5f);
    ASSERT_TRUE(handle.Get());
    EXPECT_TRUE(arrow->isFlying());
    RunFor(1.0f);
    EXPECT_FALSE(handle.Get());
}

// ---- Weapons --------------------------------------------------------------------------

TEST(ItemKinds, BowAndSwordKnowTheirKind) {
    Engine::World world;
    GameObject* go = world.CreateObject("Items");
    EXPECT_EQ(go->AddComponent<ItemBow>()->GetKind(), ItemBase::Kind::Bow);
    EXPECT_EQ(go->AddComponent<ItemSword>()->GetKind(), ItemBase::Kind::Sword);
    EXPECT_EQ(go->AddComponent<ItemBase>()->GetKind(), ItemBase::Kind::None);
}

TEST_F(ArrowTest, SwordRefusedByTheHeroIsTakenByTheNextFarmer) {
    GameObject* heroGo = s.Object("Hero", {}, CommonDefines::OBJ_LAYER_CHARACTER);
    heroGo->AddComponent<PlayerChara2nd>();
    GameObject* farmerGo = s.Object("Farmer", {5.0f, 0.0f, 0.0f}, CommonDefines::OBJ_LAYER_CHARACTER);
    farmerGo->AddComponent<CharaLife>();
    GameObject* leftHand = s.Object("Hand_L", {-0.3f, 1.0f, 0.0f}, 0, &farmerGo->transform());
    GameObject* rightHand = s.Object("Hand_R", {0.3f, 1.0f, 0.0f}, 0, &farmerGo->transform());
    auto* parts = farmerGo->AddComponent<CharaParts>();
    BattleTest::SetField(*parts, "m_leftHandNode", Engine::Handle<Engine::Transform>(&leftHand->transform()));
    BattleTest::SetField(*parts, "m_rightHandNode", Engine::Handle<Engine::Transform>(&rightHand->transform()));
    auto* farmer = farmerGo->AddComponent<FarmerChara>();
    GameObject* monsterGo = s.Object("Monster", {}, CommonDefines::OBJ_LAYER_ENEMY);
    monsterGo->AddComponent<StandInMonster>();

    auto makeWeapon = [&](const char* name, Vec3 at, auto* tag) {
        GameObject* go = s.Object(name, at);
        s.Box(go, {0.2f, 1.0f, 0.2f});
        s.Body(go, false, false);
        return go->AddComponent<std::remove_pointer_t<decltype(tag)>>();
    };
    ItemSword* sword = makeWeapon("Sword", {2.0f, 0.5f, 0.0f}, static_cast<ItemSword*>(nullptr));
    ItemBow* bow = makeWeapon("Bow", {-2.0f, 0.5f, 0.0f}, static_cast<ItemBow*>(nullptr));
    s.Frames(1);
    auto bump = [](ItemBase* item, GameObject* by) {
        Engine::Collision c;
        c.gameObject = by;
        item->OnCollisionEnter(c);
    };
    bump(sword, monsterGo);  // not a character
    bump(sword, heroGo);
    EXPECT_FALSE(sword->isEquipped());
    EXPECT_FALSE(sword->gameObject().GetComponent<Engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(sword->gameObject().GetComponent<Engine::BoxCollider>()->enabled());

    bump(sword, farmerGo);
    EXPECT_TRUE(sword->isEquipped());
    EXPECT_TRUE(sword->gameObject().GetComponent<Engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(sword->gameObject().GetComponent<Engine::BoxCollider>()->enabled());
    EXPECT_EQ(sword->transform().parent(), &rightHand->transform());
    EXPECT_EQ(sword->transform().localPosition(), Vec3::Zero());
    EXPECT_NEAR(sword->transform().localScale().x, 0.01f, 1e-6f);
    ItemBase::Kind kind = ItemBase::Kind::None;
    farmer->IsEquipAnything(kind);
    EXPECT_EQ(kind, ItemBase::Kind::Sword);

    bump(bow, farmerGo);  // one item per farmer
    EXPECT_FALSE(bow->isEquipped());
    EXPECT_EQ(bow->transform().parent(), nullptr);
}

}  // namespace
