// Effects are placed, scaled and removed after their fixed lifetime.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/core/VfxManager.h"
#include "support/FrameDriver.h"
#include "tests/game/battle/BattleTestScene.h"

using CorpsBattle::VfxManager;

namespace {
TEST(VfxManager, CreatesTheEffectOfItsTypeAndRemovesItAfterFiveSeconds) {
    TestSupport::FrameDriver driver;
    auto* vfx = driver.world.CreateObject("Vfx")->AddComponent<VfxManager>();
    EXPECT_EQ(VfxManager::Instance(), vfx);
    std::vector<Engine::TemplateRef> templates(VfxManager::TYPE_COUNT);
    templates[static_cast<int>(VfxManager::Type::Heal)] =
        BattleTest::MakeTemplate("Heal", R"({"name": "Heal", "components": [{"type": "ParticleSystem", "m_loop": true}]})");
    BattleTest::SetField(*vfx, "m_vfxTemplate", templates);

    const Engine::Quat rot = Engine::Quat::Euler(0.0f, 90.0f, 0.0f);
    Engine::Handle<Engine::GameObject> effect = vfx->Create(VfxManager::Type::Heal, {1.0f, 2.0f, 3.0f}, rot, {2.0f, 2.0f, 2.0f});
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->name(), "Heal");
    EXPECT_EQ(effect->transform().position(), Engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_LT(Engine::Quat::Angle(effect->transform().rotation(), rot), 1e-3f);
    EXPECT_EQ(effect->transform().localScale(), Engine::Vec3(2.0f, 2.0f, 2.0f));

    driver.Frames(294);  // 4.9 s: a looping effect still plays
    EXPECT_TRUE(effect);
    driver.Frames(12);
    EXPECT_FALSE(effect);
}

TEST(VfxManager, ShippedEffectTemplatesBuildInTypeOrder) {
    TestSupport::FrameDriver driver;
    const char* names[VfxManager::TYPE_COUNT] = {"AttackSmoke", "AttackSmoke2", "WeAreFriend", "Persuade",
                                                 "MonsterDeath", "Damaged", "Heal", "Confetti"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string error;
        Engine::TemplateRef tmpl = Engine::Resources::Load<Engine::Template>(std::string("templates/vfx/") + name, &error);
        ASSERT_TRUE(tmpl) << error;
        Engine::GameObject* effect = Engine::Instantiate(tmpl);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->name(), name);
        EXPECT_NE(effect->GetComponentInChildren<Engine::ParticleSystem>(), nullptr);
    }
}

TEST(VfxManager, TypeWithoutTemplateCreatesNothing) {
    TestSupport::FrameDriver driver;
    auto* vfx = driver.world.CreateObject("Vfx")->AddComponent<VfxManager>();
    EXPECT_EQ(vfx->Create(VfxManager::Type::Confetti, {}, Engine::Quat::Identity(), Engine::Vec3::One()), nullptr);
}
}  // namespace
