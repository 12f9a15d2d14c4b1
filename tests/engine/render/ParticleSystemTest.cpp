// Particles live and move headless, in game time, without allocating as they run.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace Engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;

class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem* Make(void (*setup)(ParticleSystem&)) {
        world.BeginConstruction();
        GameObject* go = world.CreateObject("Fx");
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        setup(*ps);
        world.EndConstruction();
        return ps;
    }
    void Run(ParticleSystem& ps, int frames) {
        for (int i = 0; i < frames; ++i) ps.Simulate(kDt);
    }
    World world;
};
}  // namespace

TEST_F(ParticleTest, BurstsComeAtTheirTimes) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.m_bursts = {{0.0f, 10}, {0.5f, 5}};
        p.m_startLifetime = {5, 5};
        p.m_duration = 1.0f;
    });
    Run(*ps, 1);
    EXPECT_EQ(ps->particleCount(), 10);
    Run(*ps, 28);  // t = 29/60 < 0.5
    EXPECT_EQ(ps->particleCount(), 10);
    Run(*ps, 2);
    EXPECT_EQ(ps->particleCount(), 15);
    Run(*ps, 60);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // the particles still live
    EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(ParticleTest, RateEmitsPerSecondAndParticlesDie) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.m_emissionRate = 30.0f;
        p.m_startLifetime = {0.5f, 0.5f};
        p.m_duration = 1.0f;
        p.m_maxParticles = 100;
    });
    Run(*ps, 60);
    // Half a second of emission is alive at any time.
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    Run(*ps, 40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, StopEndsEmissionAndClearingEndsTheParticles) {
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "stop and clear" : "stop");
        ParticleSystem* ps = Make([](ParticleSystem& p) {
            p.m_loop = true;
            p.m_emissionRate = 60.0f;
            p.m_startLifetime = {0.5f, 0.5f};
            p.m_maxParticles = 100;
        });
        Run(*ps, 30);
        const int alive = ps->particleCount();
        ASSERT_GT(alive, 0);
        ps->Stop(clear);
        EXPECT_FALSE(ps->isEmitting());
        EXPECT_EQ(ps->particleCount(), clear ? 0 : alive);
        EXPECT_EQ(ps->isPlaying(), !clear);
        Run(*ps, 31);  // the last ones out live their half second, and none come after
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_FALSE(ps->isPlaying());
        ps->Play();
        Run(*ps, 10);
        EXPECT_GT(ps->particleCount(), 0) << "Play starts it again";
    }
}

TEST_F(ParticleTest, StorageIsMadeOnceAndCapped) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.m_loop = true;
        p.m_emissionRate = 1000.0f;
        p.m_maxParticles = 50;
        p.m_startLifetime = {0.2f, 0.4f};
    });
    Run(*ps, 5);
    const ParticleSystem::Particle* storage = ps->particles().data();
    for (int i = 0; i < 120; ++i) {
        ps->Simulate(kDt);
        ASSERT_LE(ps->particleCount(), 50);
        ASSERT_EQ(ps->particles().data(), storage);
    }
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleTest, GravityPullsDownAndOverLifeValuesBlend) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.m_bursts = {{0.0f, 1}};
        p.m_startSpeed = {0, 0};
        p.m_gravityModifier = 1.0f;
        p.m_startLifetime = {2, 2};
        p.m_startSize = {1, 1};
        p.m_sizeOverLife = {1, 0};
        p.m_colorOverLifeEnd = Color(1, 1, 1, 0);
        p.m_worldSpace = true;
    });
    Run(*ps, 61);  // emitted in the first frame, then one second of fall
    ASSERT_EQ(ps->particleCount(), 1);
    const ParticleSystem::Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.2f);
    EXPECT_NEAR(ps->SizeOf(p), 0.5f, 0.01f);
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 0.01f);
}

TEST_F(ParticleTest, LocalParticlesFollowTheObjectAndWorldOnesStay) {
    for (bool worldSpace : {false, true}) {
        ParticleSystem* ps = Make([](ParticleSystem& p) {
            p.m_bursts = {{0.0f, 1}};
            p.m_startSpeed = {0, 0};
        });
        ps->m_worldSpace = worldSpace;
        ps->transform().SetPosition({3, 0, 0});
        Run(*ps, 1);
        ps->transform().SetPosition({10, 0, 0});
        Vec3 seen =
            worldSpace ? ps->particles()[0].position : ps->worldMatrix().MultiplyPoint3x4(ps->particles()[0].position);
        EXPECT_NEAR(seen.x, worldSpace ? 3.0f : 10.0f, 1e-4f) << (worldSpace ? "world" : "local");
    }
}
