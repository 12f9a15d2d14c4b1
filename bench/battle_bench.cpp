// Cost of whole battle frames: the game as the corps program runs it headless, on the
// biggest stage (Stage05), played from a replay.
//
// Two stretches are timed, each as one benchmark:
//   BM_BattleMarch  frames 190-330 of a replay that taps to start and then holds a drag
//                   straight up the screen: the corps walks up the field (after the ring's
//                   farmers have joined, before the first pack wakes);
//   BM_BattleFight  frames 610-685 of a person's play of the stage
//                   (tests/data/replays/stage05_clear.txt): the corps fights the first pack,
//                   Monster_0 and Monster_1; Monster_1 goes down at frame 690;
//   BM_BattleFightHashed  the same fight with the state hash taken every frame (what
//                   --trace-hash and --hash cost).
// Every iteration starts a fresh run (new data dir, same seed), plays the frames before the
// stretch untimed and then times the stretch frame by frame; the reported time is the mean
// time of one frame. The fight checks that the kill still follows its stretch, so a change of
// gameplay that moves the fight is reported instead of timing the wrong frames.
// (A fresh run in the same process plays exactly as the first: every world numbers its
// objects from the first slot on, see ObjectTable.h.)
//
// Counters, over the frames of the stretch:
//   allocs/frame  operator new calls per frame (all overloads, any thread)
//   bytes/frame   bytes those calls asked for
//   alloc_frames  share of frames with at least one allocation
//   worst_us      the slowest frame
//   bullet_allocs/frame  the physics library's heap allocations per frame (its own
//                 allocator, not operator new); bullet_requests/frame: what it asked of
//                 that allocator (mostly served from its free lists)
//   step_share    the share of the frame spent in Bullet's step (stepSimulation)
//   bp_pairs, manifolds  broadphase pairs and narrow-phase pairs after a step
//
// To see where a stretch allocates, break on corps_counted_allocation in gdb: it is
// called for every allocation counted inside a timed stretch, e.g.
//   gdb -batch -ex 'break corps_counted_allocation' -ex run -ex bt
//       --args build-rel/bench/battle_bench --benchmark_filter=March   (one line)
//
// Measured on the development machine (15 cores, AMD EPYC 2.4 GHz, Release; CI has 2 cores,
// and a frame runs on one thread): march 182-193 us a frame, 0.16 allocations a frame; fight
// 512-532 us, 28 allocations a frame, all from hit effects. bench/README.md has more.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/BattleBenchRun.h"
#include "engine/core/Log.h"
#include "tests/engine/AllocationCounter.h"

// ---- Battle runs ----------------------------------------------------------------------

namespace {

namespace fs = std::filesystem;

constexpr int BIGGEST_STAGE = 4;  // Stage05, 0-based

fs::path ScratchDir() {
    static const fs::path dir = fs::temp_directory_path() / ("corps-battle-bench-" + std::to_string(getpid()));
    return dir;
}

/// The replay tools/replays/compose.py writes for the plan
///   {"start": 70, "steps": [["tap"], ["wait", 28], ["steer", 4000, 0, 160]]}:
/// a tap in the middle of the screen, then a finger held 160 pixels above where it went
/// down (full speed straight up), gliding there over six frames.
const std::string& MarchReplay() {
    static const std::string path = [] {
        fs::create_directories(ScratchDir());
        std::string file = (ScratchDir() / "march_up.txt").string();
        std::ofstream out(file);
        auto line = [&out](int frame, const char* phase, int x, int y) {
            out << "{\"f\": " << frame << ", \"touches\": [{\"id\": 0, \"phase\": \"" << phase << "\", \"x\": " << x
                << ", \"y\": " << y << "}]}\n";
        };
        line(70, "began", 360, 640);
        line(71, "ended", 360, 640);
        line(100, "began", 360, 400);
        for (int k = 0; k < 3999; ++k) {
            double t = std::min(1.0, (k + 1) / 6.0);
            line(101 + k, "moved", 360, static_cast<int>(400 + 160 * t + 0.5));
        }
        line(4100, "ended", 360, 560);
        return file;
    }();
    return path;
}

std::string ClearReplay() { return std::string(CORPS_SOURCE_DIR) + "/tests/data/replays/stage05_clear.txt"; }

bool g_checkAllocations = false;
int g_allocatingStretches = 0;

/// Frames of kills read from the log ("Monster_k down at frame F").
std::vector<uint64_t> g_killFrames;

void KeepKillsAndErrors(Engine::LogLevel level, std::string_view line) {
    constexpr std::string_view marker = " down at frame ";
    if (size_t at = line.find(marker); at != std::string_view::npos)
        g_killFrames.push_back(std::strtoull(line.data() + at + marker.size(), nullptr, 10));
    Bench::ErrorsOnly(level, line);
}

struct Stretch {
    std::string replay;
    uint64_t first = 0;
    uint64_t end = 0;     // one past the last timed frame
    uint64_t killBy = 0;  // a kill must be logged in [end, killBy); 0: no check
    bool hash = false;    // the state hash is taken every frame
};

void TimeStretch(benchmark::State& state, const Stretch& stretch) {
    Engine::Log::Sink previousSink = Engine::Log::SetSink(KeepKillsAndErrors);
    g_killFrames.reserve(64);
    Bench::StretchCounters counters;
    uint64_t framesWithAllocations = 0;
    for (auto _ : state) {
        g_killFrames.clear();
        Bench::BattleRun run(ScratchDir(), BIGGEST_STAGE, stretch.replay, stretch.hash);
        if (!run.ok()) {
            state.SkipWithError(("the run did not start: " + run.error()).c_str());
            break;
        }
        run.RunTo(stretch.first);
        if (run.frame() != stretch.first) {
            state.SkipWithError("the run ended before the stretch");
            break;
        }
        double total = 0.0;
        counters.Begin();
        while (run.frame() < stretch.end) {
            uint64_t allocationsBefore = EngineTest::AllocationCounter::Allocations();
            auto t0 = std::chrono::steady_clock::now();
            run.RunFrame();
            auto t1 = std::chrono::steady_clock::now();
            uint64_t made = EngineTest::AllocationCounter::Allocations() - allocationsBefore;
            double seconds = std::chrono::duration<double>(t1 - t0).count();
            total += seconds;
            framesWithAllocations += made > 0 ? 1 : 0;
            counters.Frame(seconds, seconds);
        }
        counters.End();
        state.SetIterationTime(total / static_cast<double>(stretch.end - stretch.first));
        if (stretch.killBy != 0) {
            run.RunTo(stretch.killBy);
            bool killed = std::any_of(g_killFrames.begin(), g_killFrames.end(),
                                      [&](uint64_t f) { return f >= stretch.end && f < stretch.killBy; });
            if (!killed) {
                std::string seen;
                for (uint64_t f : g_killFrames) seen += " " + std::to_string(f);
                state.SkipWithError(("no kill follows the fight stretch, the fight has moved (kills at frames:" +
                                     (seen.empty() ? std::string(" none") : seen) + "): move the stretch")
                                        .c_str());
                break;
            }
        }
    }
    Engine::Log::SetSink(std::move(previousSink));
    if (counters.frames == 0) return;
    if (g_checkAllocations && (counters.allocations > 0 || counters.physicsAllocations > 0)) {
        ++g_allocatingStretches;
        std::fprintf(
            stderr,
            "frames %llu-%llu of %s: %llu operator new and %llu physics heap allocations in %llu steady frames\n",
            static_cast<unsigned long long>(stretch.first), static_cast<unsigned long long>(stretch.end - 1),
            stretch.replay.c_str(), static_cast<unsigned long long>(counters.allocations),
            static_cast<unsigned long long>(counters.physicsAllocations),
            static_cast<unsigned long long>(counters.frames));
    }
    const double n = static_cast<double>(counters.frames);
    counters.Report(state);
    state.counters["bytes/frame"] = static_cast<double>(counters.bytes) / n;
    state.counters["bullet_requests/frame"] = static_cast<double>(counters.physicsRequests) / n;
    state.counters["alloc_frames"] = static_cast<double>(framesWithAllocations) / n;
}

void BM_BattleMarch(benchmark::State& state) { TimeStretch(state, {MarchReplay(), 190, 330, 0}); }
void BM_BattleFight(benchmark::State& state) { TimeStretch(state, {ClearReplay(), 610, 685, 700}); }

void BM_BattleFightHashed(benchmark::State& state) { TimeStretch(state, {ClearReplay(), 610, 685, 700, true}); }

}  // namespace

/// --check-allocations: one run of each stretch, and exit code 1 when a frame of either
/// allocated (operator new or the physics library's heap): the check scripts/test runs.
/// It checks counts only, never time.
int main(int argc, char** argv) {
    std::vector<char*> args;
    int iterations = 8;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--check-allocations") {
            g_checkAllocations = true;
            iterations = 1;
        } else {
            args.push_back(argv[i]);
        }
    }
    for (auto [name, fn] : {std::pair{"BM_BattleMarch", &BM_BattleMarch}, std::pair{"BM_BattleFight", &BM_BattleFight}})
        benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMicrosecond);
    if (!g_checkAllocations)
        benchmark::RegisterBenchmark("BM_BattleFightHashed", &BM_BattleFightHashed)
            ->UseManualTime()
            ->Iterations(iterations)
            ->Unit(benchmark::kMicrosecond);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(ScratchDir(), ignored);
    if (g_checkAllocations && g_allocatingStretches > 0) {
        std::fprintf(stderr, "battle_bench: %d stretch(es) allocated in steady frames (see the counters above)\n",
                     g_allocatingStretches);
        return 1;
    }
    return 0;
}
