// The formation: row depths and slot offsets, registration, falling back, rotation,
// closing ranks and the clear arc.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/battle/camera/GameCamera.h"
#include "game/battle/core/IEventChara.h"
#include "game/battle/corps/CorpsFormation.h"
#include "support/FrameDriver.h"

using namespace CorpsBattle;
using Engine::Vec3;

namespace {
// A character that records what the formation tells it.
class SlotProbe final : public Engine::Component, public IEventChara {
public:
    void BecameASoldier(const std::shared_ptr<FormationOne>& one) override { slot = one; }
    void FallBack() override { ++fallBacks; }
    void SetColor(const Engine::Color&) override {}
    void DelightedToClearGame(const Vec3& pos, const Engine::Quat&) override {
        cleared = true;
        place = pos;
    }
    std::shared_ptr<FormationOne> slot;
    int fallBacks = 0;
    bool cleared = false;
    Vec3 place;
};

class FormationTest : public ::testing::Test {
protected:
    void SetUp() override {
        unit = driver.world.CreateObject("CorpsUnit");
        formation = unit->AddComponent<CorpsFormation>();
        hero = Chara("Hero");
        hero->gameObject().SetTag("Player");
        Register(FormationFive::GENERAL_COLOR_ID, {hero});
    }
    SlotProbe* Chara(const std::string& name) { return driver.world.CreateObject(name)->AddComponent<SlotProbe>(); }
    std::vector<SlotProbe*> Ring(int count) {
        std::vector<SlotProbe*> out;
        for (int i = 0; i < count; ++i) out.push_back(Chara("Farmer" + std::to_string(i)));
        return out;
    }
    void Register(int colorId, const std::vector<SlotProbe*>& charas) {
        std::vector<Engine::Handle<Engine::GameObject>> list;
        for (SlotProbe* c : charas) list.emplace_back(&c->gameObject());
        formation->RegistSoldiers(colorId, list);
    }
    std::vector<float> RowDepths() {
        driver.Frame();
        std::vector<float> z;
        for (auto& row : formation->rows()) z.push_back(row->m_soldiersList.front()->m_position.z);
        return z;
    }
    TestSupport::FrameDriver driver;
    Engine::GameObject* unit = nullptr;
    CorpsFormation* formation = nullptr;
    SlotProbe* hero = nullptr;
};

void ExpectDepths(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << i;
}
}  // namespace

TEST_F(FormationTest, HeroAloneStandsAtTheOrigin) {
    ExpectDepths(RowDepths(), {0.0f});
    EXPECT_EQ(formation->GetFormationApproximateSize(), Vec3(1.4f, 1.0f, 2.4f));
    ASSERT_TRUE(hero->slot);
    EXPECT_EQ(hero->slot->m_frontLineNo, 0);
}

TEST_F(FormationTest, RowDepthsForOneToFourRows) {
    ExpectDepths(RowDepths(), {0.0f});
    Register(1, Ring(5));
    ExpectDepths(RowDepths(), {1.2f, -1.2f});
    Register(2, Ring(5));
    ExpectDepths(RowDepths(), {1.9f, 0.5f, -1.9f});
    Register(3, Ring(5));
    ExpectDepths(RowDepths(), {2.6f, 1.2f, -0.2f, -2.6f});
}

TEST_F(FormationTest, NewColourPushesTheOtherRowsBack) {
    auto a = Ring(5);
    Register(1, a);
    EXPECT_EQ(hero->fallBacks, 1);
    EXPECT_EQ(a[0]->slot->m_frontLineNo, 0);
    auto b = Ring(3);
    Register(2, b);
    EXPECT_EQ(a[0]->fallBacks, 1);
    EXPECT_EQ(a[0]->slot->m_frontLineNo, 1);
    EXPECT_EQ(hero->slot->m_frontLineNo, 2);
    // The same colour again widens its row: no new row, nobody falls back.
    auto more = Ring(2);
    Register(1, more);
    EXPECT_EQ(formation->CountOfFive(), 3);
    EXPECT_EQ(a[0]->fallBacks, 1);
    EXPECT_EQ(hero->fallBacks, 2);
    EXPECT_EQ(formation->rows()[1]->m_soldiersList.size(), 7u);
    EXPECT_FLOAT_EQ(formation->GetFormationApproximateSize().x, 7 * 1.4f);
}

TEST_F(FormationTest, SlotsAreCentredAcrossTheUnit) {
    auto a = Ring(5);
    Register(1, a);
    const float xs[] = {-2.8f, -1.4f, 0.0f, 1.4f, 2.8f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(a[size_t(i)]->slot->m_local.x, xs[i], 1e-5f);
    formation->UnregistSoldier(a[2]->slot);
    const float closed[] = {-2.1f, -0.7f, 0.7f, 2.1f};
    const int survivors[] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[size_t(survivors[i])]->slot->m_local.x, closed[i], 1e-5f);
    EXPECT_EQ(a[0]->slot->m_frontLineNo, 0);
}

TEST_F(FormationTest, RotationMovesTheFrontRowBeforeTheHero) {
    auto c = Ring(1), b = Ring(1), a = Ring(1);
    Register(3, c);
    Register(2, b);
    Register(1, a);  // rows: [a, b, c, hero]
    int aFallBacks = a[0]->fallBacks;
    formation->StartRotationFormation();
    EXPECT_EQ(b[0]->slot->m_frontLineNo, 0);
    EXPECT_EQ(c[0]->slot->m_frontLineNo, 1);
    EXPECT_EQ(a[0]->slot->m_frontLineNo, 2);
    EXPECT_EQ(hero->slot->m_frontLineNo, 3);
    EXPECT_EQ(a[0]->fallBacks, aFallBacks + 1);
}

TEST_F(FormationTest, RotationWithTwoRowsDoesNothing) {
    auto a = Ring(2);
    Register(1, a);
    formation->StartRotationFormation();
    EXPECT_EQ(a[0]->slot->m_frontLineNo, 0);
    EXPECT_EQ(hero->slot->m_frontLineNo, 1);
}

TEST_F(FormationTest, LastSoldierOfTheFrontRowRemovesTheRow) {
    auto b = Ring(2), a = Ring(1);
    Register(2, b);
    Register(1, a);
    formation->UnregistSoldier(a[0]->slot);
    EXPECT_EQ(formation->CountOfFive(), 2);
    EXPECT_EQ(b[0]->slot->m_frontLineNo, 0);
    formation->UnregistSoldier(nullptr);  // only the size is recomputed
    EXPECT_EQ(formation->CountOfFive(), 2);
}

TEST_F(FormationTest, ClearArcStandsBehindTheHeroAsSeenFromTheCamera) {
    // The game camera's dramatic position is the origin before a clear move; the hero
    // stands 5 units away along +z, so the soldiers gather beyond him, away from it.
    Engine::GameObject* cam = driver.world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Engine::Camera>();
    cam->AddComponent<GameCamera>();
    hero->transform().SetPosition({0.0f, 0.0f, 5.0f});
    auto soldiers = Ring(12);
    Register(1, soldiers);
    driver.Frame();
    formation->GameClear();
    const Vec3 centre{0.0f, 0.0f, 5.8f};
    int onRadius[3] = {};
    for (SlotProbe* s : soldiers) {
        ASSERT_TRUE(s->cleared);
        float r = (s->place - centre).Length();
        for (int k = 0; k < 3; ++k)
            if (std::fabs(r - (1.8f + 0.8f * float(k))) < 1e-3f) ++onRadius[k];
        EXPECT_GT(s->place.z, centre.z);  // the far side of the hero
    }
    // m = 12 / 5 + 1 = 3 radii, used in turn.
    EXPECT_EQ(onRadius[0], 4);
    EXPECT_EQ(onRadius[1], 4);
    EXPECT_EQ(onRadius[2], 4);
    EXPECT_FALSE(hero->cleared);
}
