// Cost of a battle frame as the numbers grow: S soldiers in rows of ten and M monsters in
// packs of five (the last pack may be smaller), fighting the whole time.
//
// The battle scene runs headless as the corps program runs it, with a stage made here in
// place of Stage01: a wide ground, the start point, and the monsters (the game's Monster
// template) in a ring of packs around the start, each pack a monster group. After the tap
// that starts the level, the soldiers are made by the character bank and join the
// formation in rows (the way a ring's farmers join), and every frame each pack's will is
// told that a member sees the corps, so the packs stay angry and charge. To keep the fight
// going, the monsters cannot die (huge life) and strike with power 0, and the hero is moved
// off the character layer (monsters neither see nor strike him).
//
//   stress_bench                                   the table: 20/50/100/200 soldiers x 6/40 monsters
//   stress_bench --soldiers=200 --monsters=40      one case
//   stress_bench --benchmark_filter=BM_Stress/200/40
//
// Frames 360-660 are timed (the soldiers joined at frame 80, the packs are at the corps by
// then). Time is the mean CPU time of one frame of that stretch (the thread's own clock, so
// that other programs on a shared machine do not count); counters, over the stretch:
//   step_share   the share of the frame spent in Bullet's step (stepSimulation, wall time
//                over wall time)
//   bp_pairs     broadphase pairs after a step; manifolds: narrow-phase pairs
//   allocs/frame operator new calls per frame; bullet_allocs/frame: Bullet's allocations
//   worst_us     the slowest frame
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BattleBenchRun.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonData.h"
#include "engine/data/ObjectBuilder.h"
#include "game/base_system/CommonDefines.h"
#include "game/base_system/Utils.h"
#include "game/battle/characters/PlayerChara2nd.h"
#include "game/battle/core/CharacterBank.h"
#include "game/battle/core/CorpsGameMaster.h"
#include "game/battle/corps/CorpsFormation.h"
#include "game/battle/corps/CorpsUnit.h"
#include "game/battle/monsters/WillOfMonsters.h"

namespace {

namespace fs = std::filesystem;

constexpr int ROW = 10;  // soldiers per row
constexpr int PACK = 5;  // monsters per pack
constexpr uint64_t TAP_FRAME = 70;
constexpr uint64_t MAKE_FRAME = 75;  // the soldiers are made...
constexpr uint64_t JOIN_FRAME = 80;  // ...and join the formation after their first frames
constexpr uint64_t FIRST = 360, END = 660;
constexpr float START_Z = -20.0f;
const char* STAGE = "Stage01";  // the stage of level 1, replaced by the one made here

fs::path ScratchDir() {
    static const fs::path dir = fs::temp_directory_path() / ("corps-stress-bench-" + std::to_string(getpid()));
    return dir;
}

/// A tap that starts the level; no other input.
const std::string& TapReplay() {
    static const std::string path = [] {
        fs::create_directories(ScratchDir());
        std::string file = (ScratchDir() / "tap.txt").string();
        std::ofstream out(file);
        out << "{\"f\": " << TAP_FRAME
            << ", \"touches\": [{\"id\": 0, \"phase\": \"began\", \"x\": 360, \"y\": 640}]}\n";
        out << "{\"f\": " << TAP_FRAME + 1
            << ", \"touches\": [{\"id\": 0, \"phase\": \"ended\", \"x\": 360, \"y\": 640}]}\n";
        return file;
    }();
    return path;
}

int PackCount(int monsters) { return (monsters + PACK - 1) / PACK; }

/// The stage: ground, start point, and the packs on a ring of radius 16 around the start,
/// each pack in a short arc facing the start.
std::string StageJson(int monsters) {
    std::ostringstream s;
    s << "{\"objects\": [";
    s << "{\"name\": \"StageEnvironments\", \"components\": [{\"type\": \"StageEnvironments\", \"m_startPoint\": "
         "\"StartPoint\"}]},";
    s << "{\"name\": \"StartPoint\", \"position\": [0, 0.05, " << START_Z << "]},";
    s << "{\"name\": \"Ground\", \"layer\": 9, \"position\": [0, -0.5, " << START_Z
      << "], \"scale\": [120, 1, 120], \"components\": [{\"type\": \"BoxCollider\", \"m_size\": [1, 1, 1]}]}";
    const int packs = PackCount(monsters);
    const float pi = 3.14159265f;
    for (int m = 0; m < monsters; ++m) {
        int pack = m / PACK, member = m % PACK;
        float centre = 2.0f * pi * (static_cast<float>(pack) + 0.5f) / static_cast<float>(packs);
        float a = centre + (static_cast<float>(member) - 2.0f) * 0.16f;
        float r = 16.0f + static_cast<float>(member % 2) * 3.5f;
        float x = r * std::sin(a), z = START_Z + r * std::cos(a);
        float yaw = a * 180.0f / pi + 180.0f;  // facing the start
        s << ",{\"name\": \"Monster_" << m << "\", \"template\": \"templates/Monster\", \"position\": [" << x << ", 0, "
          << z << "], \"rotation\": [0, " << yaw
          << ", 0], \"components\": [{\"type\": \"MonsterBoximon\", \"m_maxLife\": 1e9, "
          << "\"m_attackPower\": 0, \"m_groupId\": " << pack << "}]}";
    }
    s << "]}";
    return s.str();
}

/// CPU time of this thread: on a shared machine, a frame's own cost without the time other
/// programs took the core away.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class StressRun {
public:
    StressRun(int soldiers, int monsters)
        : m_soldiers(soldiers), m_monsters(monsters), m_run(ScratchDir(), 0, TapReplay()) {
        if (m_run.ok()) InstallStage();
    }
    bool ok() const { return m_run.ok(); }
    const std::string& error() const { return m_run.error(); }
    uint64_t frame() { return m_run.frame(); }

    void RunFrame() {
        uint64_t f = frame();
        if (f == MAKE_FRAME) MakeSoldiers();
        if (f == JOIN_FRAME) JoinSoldiers();
        if (f >= JOIN_FRAME) RouseThePacks();
        m_run.RunFrame();
    }
    void RunTo(uint64_t end) {
        while (frame() < end && !m_run.runtime().quitting()) RunFrame();
    }
    /// Soldiers in the formation and monsters registered: the fight is as asked.
    bool Complete(std::string& why) const {
        auto* unit = CorpsBattle::CorpsUnit::Instance();
        auto* formation = unit ? unit->gameObject().GetComponent<CorpsBattle::CorpsFormation>() : nullptr;
        int joined = 0;
        if (formation)
            for (const auto& row : formation->rows()) joined += static_cast<int>(row->m_soldiersList.size());
        if (joined != m_soldiers + 1) {  // the hero's row counts one
            why = std::to_string(joined - 1) + " soldiers in the formation, " + std::to_string(m_soldiers) + " asked";
            return false;
        }
        return true;
    }

private:
    void InstallStage() {
        std::string json = StageJson(m_monsters);
        Engine::World& world = m_run.runtime().world();
        world.scenes().SetBuilder([&world, json](const std::string& name, Engine::Scene& scene) {
            Engine::Data data;
            std::string error;
            bool parsed = name == STAGE ? Engine::ParseJson(json, data, error)
                                        : Engine::LoadJsonAsset("scenes/" + name, data, error);
            if (!parsed) {
                Engine::Log::Error("scene '" + name + "': " + error);
                return false;
            }
            world.BeginConstruction();
            Engine::ObjectBuilder builder(name == STAGE ? std::string("stress stage") : "scenes/" + name + ".json");
            bool ok = builder.BuildScene(data, scene);
            world.EndConstruction();
            if (!ok) Engine::Log::Error(builder.error());
            return ok;
        });
    }

    void MakeSoldiers() {
        auto* bank = CorpsBattle::CharacterBank::Instance();
        auto* unit = CorpsBattle::CorpsUnit::Instance();
        if (!bank || !unit) return;
        Engine::Vec3 at = unit->transform().position();
        for (int i = 0; i < m_soldiers; ++i) {
            int row = i / ROW, k = i % ROW;
            Engine::Vec3 p =
                at + Engine::Vec3(1.4f * static_cast<float>(k - ROW / 2), 0.0f, -2.0f - 1.4f * static_cast<float>(row));
            if (Engine::GameObject* farmer = bank->CreateCharacter(CorpsBattle::CharacterBank::CharaType::Companion,
                                                                   1 + row % 5, p, unit->transform().rotation())) {
                if (m_rows.size() <= static_cast<size_t>(row)) m_rows.emplace_back();
                m_rows[static_cast<size_t>(row)].emplace_back(farmer);
            }
        }
        // The hero out of the monsters' sight and reach, or the first blow would end the level.
        if (auto* master = CorpsBattle::CorpsGameMaster::Instance())
            if (CorpsBattle::PlayerChara2nd* hero = master->PlayerChara())
                VantoLib::Utils::SetObjectLayerChildren(&hero->transform(),
                                                        ProjectName::CommonDefines::OBJ_LAYER_ONLY_TO_GROUND);
    }

    void JoinSoldiers() {
        auto* unit = CorpsBattle::CorpsUnit::Instance();
        auto* formation = unit ? unit->gameObject().GetComponent<CorpsBattle::CorpsFormation>() : nullptr;
        if (!formation) return;
        // Each row its own key, so that rows stay ten wide (the model gives the colour).
        for (size_t r = 0; r < m_rows.size(); ++r) formation->RegistSoldiers(100 + static_cast<int>(r), m_rows[r]);
    }

    void RouseThePacks() {
        auto* master = CorpsBattle::CorpsGameMaster::Instance();
        if (!master) return;
        if (m_packLeaders.empty()) {
            for (int p = 0; p < PackCount(m_monsters); ++p) {
                Engine::GameObject* leader = Engine::World::Current().Find("Monster_" + std::to_string(p * PACK));
                m_packLeaders.emplace_back(leader);
            }
        }
        for (size_t p = 0; p < m_packLeaders.size(); ++p)
            if (Engine::GameObject* leader = m_packLeaders[p].Get())
                if (CorpsBattle::WillOfMonsters* will = master->GetMonstersWill(static_cast<int>(p)))
                    will->Angry(leader);
    }

    int m_soldiers, m_monsters;
    Bench::BattleRun m_run;
    std::vector<std::vector<Engine::Handle<Engine::GameObject>>> m_rows;
    std::vector<Engine::Handle<Engine::GameObject>> m_packLeaders;
};

void BM_Stress(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0)), monsters = static_cast<int>(state.range(1));
    Engine::Log::Sink previousSink = Engine::Log::SetSink(Bench::ErrorsOnly);
    Bench::StretchCounters counters;
    for (auto _ : state) {
        StressRun run(soldiers, monsters);
        if (!run.ok()) {
            state.SkipWithError(("the run did not start: " + run.error()).c_str());
            break;
        }
        run.RunTo(FIRST);
        std::string why;
        if (run.frame() != FIRST || !run.Complete(why)) {
            state.SkipWithError(
                ("the fight is not as asked: " + (why.empty() ? std::string("the run ended") : why)).c_str());
            break;
        }
        double stretch = 0.0;
        counters.Begin();
        while (run.frame() < END) {
            const double t0 = ThreadSeconds();
            auto w0 = std::chrono::steady_clock::now();
            run.RunFrame();
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
            const double seconds = ThreadSeconds() - t0;
            stretch += seconds;
            counters.Frame(seconds, wall);
        }
        counters.End();
        state.SetIterationTime(stretch / static_cast<double>(END - FIRST));
    }
    Engine::Log::SetSink(std::move(previousSink));
    counters.Report(state);
}

/// --soldiers=N and --monsters=M pick one case; otherwise the table.
bool TakeCount(const char* arg, const char* name, long& out) {
    size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
    char* end = nullptr;
    out = std::strtol(arg + n + 1, &end, 10);
    if (*end != '\0' || out < 0 || out > 2000) {
        std::fprintf(stderr, "stress_bench: %s wants a count from 0 to 2000, not '%s'\n", name, arg + n + 1);
        std::exit(2);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long soldiers = -1, monsters = -1;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i)
        if (!TakeCount(argv[i], "--soldiers", soldiers) && !TakeCount(argv[i], "--monsters", monsters))
            rest.push_back(argv[i]);
    auto* bench = benchmark::RegisterBenchmark("BM_Stress", BM_Stress);
    bench->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond)->ArgNames({"soldiers", "monsters"});
    if (soldiers >= 0 || monsters >= 0)
        bench->Args({soldiers >= 0 ? soldiers : 200, monsters >= 0 ? monsters : 40});
    else
        bench->ArgsProduct({{20, 50, 100, 200}, {6, 40}});
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(ScratchDir(), ignored);
    return 0;
}
