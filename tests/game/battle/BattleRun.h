#pragma once
// The battle as the corps program runs it headless on a phone (CorpsGameScene at a given
// level, the game's assets), with input written by the test where the platform's events
// go, level ends counted and error lines kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Platform.h"
#include "game/GameSetup.h"

namespace BattleTest {

class BattleRun {
public:
    static constexpr int SCREEN_W = 720;
    static constexpr int SCREEN_H = 1280;

    /// Starts level `level` (1 = the first stage) with random seed `seed`.
    BattleRun(int level, uint32_t seed) {
        Game::Setup({.startStageNo = level - 1});
        m_dir = std::filesystem::temp_directory_path() / ("corps-battle-run-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(level) + "-" + std::to_string(seed));
        m_previousSink = Engine::Log::SetSink([this](Engine::LogLevel lvl, std::string_view line) {
            if (lvl == Engine::LogLevel::Error && m_error.empty()) m_error = std::string(line);
        });
        Engine::RuntimeConfig config;
        config.headless = true;
        config.scene = "CorpsGameScene";
        config.seed = seed;
        config.platform = Engine::PlatformKind::Android;
        config.screenWidth = SCREEN_W;
        config.screenHeight = SCREEN_H;
        config.dataDir = m_dir.string();
        m_runtime = std::make_unique<Engine::Runtime>(config);
        std::string error;
        m_started = m_runtime->Start(error);
        if (!m_started) m_error = "the run did not start: " + error;
        Engine::Analytics::SetBackend(std::make_unique<Ends>(*this));
    }
    ~BattleRun() {
        m_runtime.reset();
        Engine::Log::SetSink(std::move(m_previousSink));
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    bool started() const { return m_started; }
    /// `feed` writes each frame's input, given the frame's number.
    using InputFeed = std::function<void(uint64_t frame, Engine::InputSystem& input)>;
    void SetInput(InputFeed feed) {
        auto* headless = dynamic_cast<Engine::HeadlessPlatform*>(&m_runtime->platform());
        ASSERT_NE(headless, nullptr);
        headless->SetInputSource([this, feed = std::move(feed)](Engine::InputSystem& input) { feed(frame(), input); });
    }
    void Frame() {
        if (m_started) m_runtime->RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    Engine::World& world() { return m_runtime->world(); }
    uint64_t frame() { return m_runtime->world().clock().frameCount; }

    /// Level ends reported so far, and whether the last one was a success.
    int ends() const { return m_ends; }
    bool lastEndSucceeded() const { return m_lastSuccess; }
    /// The first error line logged, or "".
    const std::string& error() const { return m_error; }

private:
    class Ends final : public Engine::AnalyticsBackend {
    public:
        explicit Ends(BattleRun& run) : m_run(run) {}
        void LevelStart(std::string_view) override {}
        void LevelEnd(bool success, int, std::string_view) override {
            ++m_run.m_ends;
            m_run.m_lastSuccess = success;
        }

    private:
        BattleRun& m_run;
    };

    std::filesystem::path m_dir;
    std::unique_ptr<Engine::Runtime> m_runtime;
    Engine::Log::Sink m_previousSink;
    std::string m_error;
    bool m_started = false;
    int m_ends = 0;
    bool m_lastSuccess = false;
};

}  // namespace BattleTest
