// Cost of one physics step (simulation and contact events) for a crowd of characters:
// 300 dynamic upright capsules on a ground with 20 trigger zones.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace Engine;

constexpr float STEP = 1.0f / 60.0f;

struct Crowd {
    World world;
    PhysicsWorld physics{world};
    std::vector<Rigidbody*> bodies;

    Crowd() {
        GameObject* ground = world.CreateObject("Ground");
        ground->SetLayer(9);
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
        for (int i = 0; i < 20; ++i) {
            float a = static_cast<float>(i) * 0.314159f;
            GameObject* zone = world.CreateObject("Zone");
            zone->SetLayer(11);
            zone->transform().SetPosition({std::cos(a) * 12.0f, 1.0f, std::sin(a) * 12.0f});
            auto* box = zone->AddComponent<BoxCollider>();
            box->SetSize({3.0f, 2.0f, 3.0f});
            box->SetTrigger(true);
        }
        for (int i = 0; i < 300; ++i) {
            GameObject* chara = world.CreateObject("Chara");
            chara->SetLayer(8);
            chara->transform().SetPosition(
                {static_cast<float>(i % 20) * 1.5f - 15.0f, 0.05f, static_cast<float>(i / 20) * 1.5f - 11.0f});
            auto* capsule = chara->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.6f);
            capsule->SetCenter({0.0f, 0.8f, 0.0f});
            auto* rb = chara->AddComponent<Rigidbody>();
            rb->SetFreezeRotation(true, true, true);
            bodies.push_back(rb);
        }
    }
    void Step() {
        physics.Simulate(STEP);
        physics.DispatchEvents();
    }
    /// Every body walks around the centre, as a corps would: nobody sleeps.
    void March() {
        for (Rigidbody* rb : bodies) {
            Vec3 p = rb->position();
            Vec3 v = rb->velocity();
            rb->SetVelocity({-p.z * 0.4f, v.y, p.x * 0.4f});
        }
    }
};

void BM_PhysicsStepResting(benchmark::State& state) {
    Crowd crowd;
    for (int i = 0; i < 300; ++i) crowd.Step();  // land and fall asleep
    for (auto _ : state) crowd.Step();
}
BENCHMARK(BM_PhysicsStepResting)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepMarching(benchmark::State& state) {
    Crowd crowd;
    for (int i = 0; i < 60; ++i) crowd.Step();
    for (auto _ : state) {
        crowd.March();
        crowd.Step();
    }
}
BENCHMARK(BM_PhysicsStepMarching)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
