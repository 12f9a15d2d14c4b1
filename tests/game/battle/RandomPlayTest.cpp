// Random play on every stage: a player who drags, taps, rotates, puts down a second finger
// and has touches cancelled for a while, then steers at the nearest monster. Whatever the
// input, the game logs no error, every character stays on the field, and the level ends.
//
// The touches go into the engine's input where the platform's events go, as a replay's do.
// A longer soak (more seeds, longer random play) is scripts/soak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSystem.h"
#include "game/battle/characters/FarmerChara.h"
#include "game/battle/characters/ItemBase.h"
#include "game/battle/characters/PlayerChara2nd.h"
#include "game/battle/core/CorpsGameMaster.h"
#include "game/battle/core/StageEnvironments.h"
#include "game/battle/corps/CorpsUnit.h"
#include "game/battle/monsters/MonsterBoximon.h"
#include "tests/game/battle/BattleRun.h"

using Engine::TouchPhase;
using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr int SCREEN_W = BattleTest::BattleRun::SCREEN_W;
constexpr int SCREEN_H = BattleTest::BattleRun::SCREEN_H;
/// Where the rotation button sits on a 720 x 1280 screen (bottom-left origin), as the
/// replay composer taps it.
const Vec2 ROTATION_BUTTON{612.0f, 250.0f};
/// Steering: the finger goes down here and is held a full-speed drag away toward the target.
const Vec2 DRAG_START{360.0f, 400.0f};
constexpr float FULL_DRAG = 160.0f;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

/// How much random play: seeds per stage (read when the tests are listed) and frames of
/// random input before the steering.
int SeedCount() { return EnvInt("CORPS_RANDOM_PLAY_SEEDS", 4); }
int RandomFrames() { return EnvInt("CORPS_RANDOM_PLAY_FRAMES", 2400); }
/// Frames the steering may take to end the level (two minutes of play).
constexpr int STEERING_FRAMES = 7200;

/// Levels that have a stage file (Stage01, Stage02, ...), in order.
std::vector<int> Levels() {
    std::vector<int> levels;
    for (int n = 1; n < 100; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "scenes/Stage%02d", n);
        if (Engine::Resources::FindFile(name, {".json"}).empty()) break;
        levels.push_back(n);
    }
    return levels;
}

/// One finger of the random player: down, held or moving, then lifted or cancelled.
struct Finger {
    bool down = false;
    bool began = false;
    Vec2 pos;
    Vec2 from;
    Vec2 to;
    int glide = 1;
    int frame = 0;
    int frames = 0;
    bool cancel = false;
    /// A scrubbing thumb: jumps between its start and its end every `scrub` frames.
    int scrub = 0;
};

/// Random input, one frame at a time: drags of any length, direction and speed, taps
/// anywhere and on the rotation button, a second finger, lifts and cancels.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : m_rng(seed) {}

    void Feed(Engine::InputSystem& input) {
        for (int id = 0; id < 2; ++id) {
            Finger& f = m_fingers[id];
            if (!f.down && Chance(id == 0 ? 0.08f : 0.01f)) Start(f, id);
            if (f.down) Step(f, id, input);
        }
    }

private:
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(m_rng); }
    int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_rng); }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }
    Vec2 AnyPoint() { return {Uniform(0.0f, SCREEN_W - 1.0f), Uniform(0.0f, SCREEN_H - 1.0f)}; }

    void Start(Finger& f, int id) {
        f = Finger{};
        f.down = true;
        f.began = true;
        const float kind = Uniform(0.0f, 1.0f);
        if (kind < 0.15f) {  // the rotation button
            f.from = f.to = ROTATION_BUTTON;
            f.frames = 1;
        } else if (kind < 0.3f) {  // a tap
            f.from = f.to = AnyPoint();
            f.frames = Int(1, 3);
        } else if (kind < 0.45f) {  // a hard sideways drag, held into a hedge
            f.from = AnyPoint();
            f.to = f.from + Vec2(Chance(0.5f) ? -600.0f : 600.0f, Uniform(-200.0f, 200.0f));
            f.frames = Int(60, 400);
            f.glide = Int(1, 10);
        } else {  // a drag, hard or gentle, long or short, far off the screen too
            f.from = id == 0 && Chance(0.5f) ? DRAG_START : AnyPoint();
            f.to = f.from + Vec2(Uniform(-700.0f, 700.0f), Uniform(-700.0f, 700.0f));
            f.frames = Int(2, 300);
            f.glide = Int(1, 30);
            if (Chance(0.3f)) f.scrub = Int(1, 12);
        }
        f.pos = f.from;
        f.cancel = Chance(0.1f);
    }

    void Step(Finger& f, int id, Engine::InputSystem& input) {
        if (f.began) {
            f.began = false;
            input.FeedTouch(id, TouchPhase::Began, f.pos);
            return;
        }
        ++f.frame;
        if (f.frame >= f.frames) {
            input.FeedTouch(id, f.cancel ? TouchPhase::Canceled : TouchPhase::Ended, f.pos);
            f.down = false;
            return;
        }
        // A thumb jitters a little on its way, or scrubs back and forth.
        float t = std::min(1.0f, static_cast<float>(f.frame) / static_cast<float>(f.glide));
        if (f.scrub > 0) t = (f.frame / f.scrub) % 2 ? 1.0f : Uniform(0.0f, 0.5f);
        Vec2 next = f.from + (f.to - f.from) * t + Vec2(Uniform(-3.0f, 3.0f), Uniform(-3.0f, 3.0f));
        input.FeedTouch(id, next.x == f.pos.x && next.y == f.pos.y ? TouchPhase::Stationary : TouchPhase::Moved, next);
        f.pos = next;
    }

    std::mt19937 m_rng;
    Finger m_fingers[2];
};

/// A player who holds a full-speed drag toward the living monster nearest the corps, and
/// lifts and puts the finger down again now and then (which also starts a level and ends
/// the result and failure screens); held in place by a wall, it goes round for one drag.
class MonsterSeeker {
public:
    void Feed(uint64_t frame, Engine::InputSystem& input, Engine::World& world) {
        const int phase = static_cast<int>(frame % 120);
        if (phase == 0) {
            input.FeedTouch(0, TouchPhase::Began, DRAG_START);
            // A corps that hardly moved over the last drag is held by a wall or a corner on the
            // way: this drag goes round it, toward the road's middle and on, as a player would.
            if (const CorpsBattle::CorpsUnit* unit = CorpsBattle::CorpsUnit::Instance()) {
                const Vec3 now = unit->transform().position();
                const Vec3 moved = now - m_lastDragStart;
                m_detour = m_hasLastDragStart && moved.x * moved.x + moved.z * moved.z < 1.0f;
                if (m_detour) m_detourDir = std::abs(now.x) > 1.0f ? Vec2(-now.x, 4.0f) : Vec2(m_flip = -m_flip, 0.5f);
                m_lastDragStart = now;
                m_hasLastDragStart = true;
            }
            return;
        }
        // A frame without the finger between a lift and the next touch, so that the
        // steering takes the new touch's start point.
        if (phase == 118) input.FeedTouch(0, TouchPhase::Ended, DRAG_START);
        if (phase >= 118) return;
        Vec2 drag;
        if (m_detour) {
            drag = m_detourDir;
        } else if (const CorpsBattle::CorpsUnit* unit = CorpsBattle::CorpsUnit::Instance()) {
            const Vec3 from = unit->transform().position();
            float best = 1e30f;
            world.ForEachRoot([&](Engine::GameObject& root) {
                m_monsters.clear();
                root.GetComponentsInChildren<CorpsBattle::MonsterBoximon>(m_monsters);
                for (CorpsBattle::MonsterBoximon* m : m_monsters) {
                    bool alive = false;
                    m->IsAlive(alive);
                    const Vec3 d = m->transform().position() - from;
                    const float dist = d.x * d.x + d.z * d.z;
                    if (alive && dist < best) {
                        best = dist;
                        drag = Vec2(d.x, d.z);
                    }
                }
            });
        }
        // Screen up (bottom-left origin) is world +z, screen right world +x.
        const float len = drag.Length();
        Vec2 at = DRAG_START + (len > 0.0f ? drag * (FULL_DRAG / len) : Vec2());
        input.FeedTouch(0, TouchPhase::Moved, at);
    }

private:
    std::vector<CorpsBattle::MonsterBoximon*> m_monsters;
    Vec3 m_lastDragStart;
    bool m_hasLastDragStart = false;
    bool m_detour = false;
    Vec2 m_detourDir;
    float m_flip = 1.0f;
};

/// The field: the area the stage's ground covers, from its Ground object (a box of unit
/// size scaled to the field), and above the stage's fall-out height (a heavy monster can
/// press a body a little into the ground, and it comes back up).
struct Field {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    const CorpsBattle::StageEnvironments* stage = nullptr;

    bool Contains(const Vec3& p) const {
        return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ && !stage->IsFallenOut(p);
    }
};

Field FindField(Engine::World& world) {
    Field f;
    Engine::GameObject* ground = world.Find("Ground");
    f.stage = CorpsBattle::StageEnvironments::Instance();
    if (!ground || !f.stage) {
        f.stage = nullptr;
        return f;
    }
    const Vec3 c = ground->transform().position();
    const Vec3 s = ground->transform().lossyScale();
    f.minX = c.x - s.x * 0.5f;
    f.maxX = c.x + s.x * 0.5f;
    f.minZ = c.z - s.z * 0.5f;
    f.maxZ = c.z + s.z * 0.5f;
    return f;
}

std::string Describe(const char* who, const std::string& name, const Vec3& p, uint64_t frame) {
    return Engine::Log::Format("frame %llu: %s %s at (%.2f, %.2f, %.2f) is off the field",
                               static_cast<unsigned long long>(frame), who, name.c_str(), p.x, p.y, p.z);
}

class RandomPlay : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    /// One run: random play, then steering; returns the first fault found, or "".
    std::string Play(int level, uint32_t seed) {
        BattleTest::BattleRun run(level, seed);
        RandomPlayer randomPlayer(seed);
        MonsterSeeker seeker;
        const int randomFrames = RandomFrames();
        bool steering = false;
        int endsBeforeSteering = 0;
        run.SetInput([&](uint64_t frame, Engine::InputSystem& input) {
            if (steering)
                seeker.Feed(frame, input, run.world());
            else
                randomPlayer.Feed(input);
        });
        std::string fault;
        for (int frame = 0; run.started(); ++frame) {
            if (!run.error().empty()) return "error logged: " + run.error();
            if (!fault.empty()) return fault;
            if (!steering && frame >= randomFrames) {
                steering = true;
                endsBeforeSteering = run.ends();
            }
            if (steering && run.ends() > endsBeforeSteering) return "";
            if (frame >= randomFrames + STEERING_FRAMES)
                return Engine::Log::Format("the level did not end after %d frames of steering at the nearest monster",
                                           STEERING_FRAMES) +
                       Whereabouts();
            run.Frame();
            if (frame % 4 == 0) fault = CheckField(run.world(), static_cast<uint64_t>(frame));
        }
        return run.error();
    }

    /// Where the corps, the hero and the living monsters are, and how the level stands.
    static std::string Whereabouts() {
        std::string s;
        auto at = [](const Vec3& p) { return Engine::Log::Format("(%.1f, %.1f, %.1f)", p.x, p.y, p.z); };
        if (auto* master = CorpsBattle::CorpsGameMaster::Instance())
            s += Engine::Log::Format("; status %d", static_cast<int>(master->gameStatus()));
        if (auto* unit = CorpsBattle::CorpsUnit::Instance()) s += "; corps at " + at(unit->transform().position());
        if (auto* hero = CorpsBattle::PlayerChara2nd::Instance())
            s += Engine::Log::Format("; hero (state %d) at ", static_cast<int>(hero->state())) +
                 at(hero->transform().position());
        std::vector<CorpsBattle::MonsterBoximon*> monsters;
        Engine::World::Current().ForEachRoot([&](Engine::GameObject& root) {
            monsters.clear();
            root.GetComponentsInChildren<CorpsBattle::MonsterBoximon>(monsters);
            for (auto* m : monsters) {
                bool alive = false;
                m->IsAlive(alive);
                if (alive) s += "; " + m->gameObject().name() + " at " + at(m->transform().position());
            }
        });
        return s;
    }

    /// Every character, alive or fallen, stands on the field.
    std::string CheckField(Engine::World& world, uint64_t frame) {
        const Field field = FindField(world);
        if (!field.stage) return "";  // between levels: the stage is being reloaded
        std::string fault;
        world.ForEachRoot([&](Engine::GameObject& root) {
            if (!fault.empty()) return;
            m_heroes.clear();
            m_farmers.clear();
            m_monsters.clear();
            root.GetComponentsInChildren<CorpsBattle::PlayerChara2nd>(m_heroes);
            root.GetComponentsInChildren<CorpsBattle::FarmerChara>(m_farmers);
            root.GetComponentsInChildren<CorpsBattle::MonsterBoximon>(m_monsters);
            for (auto* c : m_heroes)
                if (!field.Contains(c->transform().position()))
                    fault = Describe("the hero", c->gameObject().name(), c->transform().position(), frame);
            for (auto* c : m_farmers)
                if (fault.empty() && !field.Contains(c->transform().position()))
                    fault = Describe("the farmer", c->gameObject().name(), c->transform().position(), frame);
            for (auto* c : m_monsters)
                if (fault.empty() && !field.Contains(c->transform().position()))
                    fault = Describe("the monster", c->gameObject().name(), c->transform().position(), frame);
        });
        return fault;
    }

    std::vector<CorpsBattle::PlayerChara2nd*> m_heroes;
    std::vector<CorpsBattle::FarmerChara*> m_farmers;
    std::vector<CorpsBattle::MonsterBoximon*> m_monsters;
};

// One test per level and seed, so that the runs spread over the test jobs.
TEST_P(RandomPlay, KeepsEveryoneOnTheFieldAndEndsTheLevel) {
    const auto [level, seed] = GetParam();
    EXPECT_EQ(Play(level, static_cast<uint32_t>(seed)), "") << "level " << level << ", seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, RandomPlay,
                         ::testing::Combine(::testing::ValuesIn(Levels()), ::testing::Range(1, SeedCount() + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
