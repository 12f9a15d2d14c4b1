#pragma once
// What the battle benches share: a headless run of the battle scene set up as the corps
// program sets it up, and the counters of a timed stretch of its frames besides time
// (allocations, the physics library's heap, its step and pairs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsAllocations.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameSetup.h"
#include "tests/engine/AllocationCounter.h"

namespace Bench {

/// A log sink that shows the errors only.
inline void ErrorsOnly(Engine::LogLevel level, std::string_view line) {
    if (level == Engine::LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

/// Sets the game up for the battle scene on `stage` (0-based) and returns the corps
/// program's headless settings for it, its input read from `replay`.
inline Engine::RuntimeConfig BattleConfig(int stage, const std::string& replay, const std::string& dataDir) {
    Game::Setup({.startStageNo = stage});
    Engine::RuntimeConfig config;
    config.headless = true;
    config.scene = "CorpsGameScene";
    config.replayFile = replay;
    config.platform = Engine::PlatformKind::Android;
    config.dataDir = dataDir;
    return config;
}

/// One started headless battle run with a data folder of its own under `scratchDir`,
/// removed with the run.
class BattleRun {
public:
    BattleRun(const std::filesystem::path& scratchDir, int stage, const std::string& replay, bool printHash = false) {
        static int runs = 0;
        m_dataDir = scratchDir / ("data-" + std::to_string(++runs));
        Engine::RuntimeConfig config = BattleConfig(stage, replay, m_dataDir.string());
        config.printHash = printHash;
        m_runtime = std::make_unique<Engine::Runtime>(config);
        m_ok = m_runtime->Start(m_error);
    }
    ~BattleRun() {
        m_runtime.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dataDir, ignored);
    }
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }
    Engine::Runtime& runtime() { return *m_runtime; }
    uint64_t frame() { return m_runtime->world().clock().frameCount; }
    void RunFrame() { m_runtime->RunFrame(); }
    /// Runs frames until frame `end` is next.
    void RunTo(uint64_t end) {
        while (frame() < end && !m_runtime->quitting()) RunFrame();
    }

private:
    std::filesystem::path m_dataDir;
    std::unique_ptr<Engine::Runtime> m_runtime;
    std::string m_error;
    bool m_ok = false;
};

/// Counts over the timed stretches of a benchmark: Begin before a stretch's first frame,
/// Frame after each of its frames, End after its last, Report once at the end.
class StretchCounters {
public:
    void Begin() {
        m_physics = Engine::PhysicsWorld::Current();
        m_stepBefore = m_physics ? m_physics->stats().stepSeconds : 0.0;
        EngineTest::AllocationCounter::Begin();
        Engine::PhysicsAllocations::Reset();
        Engine::PhysicsAllocations::SetCounting(true);
    }
    /// One frame of the stretch: `seconds` as the bench times it, `wallSeconds` by the clock
    /// on the wall (the physics step's share is of wall time).
    void Frame(double seconds, double wallSeconds) {
        worst = std::max(worst, seconds);
        wall += wallSeconds;
        if (m_physics) {
            pairs += m_physics->stats().broadphasePairs;
            manifolds += m_physics->stats().manifolds;
        }
        ++frames;
    }
    void End() {
        EngineTest::AllocationCounter::SetCounting(false);
        Engine::PhysicsAllocations::SetCounting(false);
        allocations += EngineTest::AllocationCounter::Allocations();
        bytes += EngineTest::AllocationCounter::Bytes();
        physicsAllocations += Engine::PhysicsAllocations::Count();
        physicsRequests += Engine::PhysicsAllocations::Requests();
        if (m_physics) stepSeconds += m_physics->stats().stepSeconds - m_stepBefore;
    }
    /// allocs/frame, bullet_allocs/frame, worst_us, step_share, bp_pairs and manifolds.
    void Report(benchmark::State& state) const {
        if (frames == 0) return;
        const double n = static_cast<double>(frames);
        state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
        state.counters["bullet_allocs/frame"] = static_cast<double>(physicsAllocations) / n;
        state.counters["worst_us"] = worst * 1e6;
        state.counters["step_share"] = wall > 0.0 ? stepSeconds / wall : 0.0;
        state.counters["bp_pairs"] = pairs / n;
        state.counters["manifolds"] = manifolds / n;
    }

    uint64_t frames = 0, allocations = 0, bytes = 0, physicsAllocations = 0, physicsRequests = 0;
    double worst = 0.0, wall = 0.0, stepSeconds = 0.0, pairs = 0.0, manifolds = 0.0;

private:
    Engine::PhysicsWorld* m_physics = nullptr;
    double m_stepBefore = 0.0;
};

}  // namespace Bench
