#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/RuntimeConfig.h"
#include "engine/core/World.h"

namespace Engine {

class Platform;
class InputSystem;
class PhysicsWorld;
class AnimationSystem;
class UISystem;
class Renderer;
class AudioSystem;
class TraceWriter;
class InputSource;
class RecordWriter;
class QualityGovernor;

/// The engine: owns the world and every subsystem and runs the frame loop.
class Runtime {
public:
    explicit Runtime(RuntimeConfig config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Code to run once after start-up and before the first scene's objects are made.
    static void AddStartupHook(std::function<void()> hook);
    /// A check of the project settings, run as soon as they are loaded: false, with one
    /// line in error, stops the start (for example a layer the code names that the
    /// settings do not).
    using SettingsCheck = std::function<bool(const ProjectSettings&, std::string& error)>;
    static void AddSettingsCheck(SettingsCheck check);

    /// Loads settings, runs the start-up hooks and loads the first scene. One clear line
    /// in error and false when the run cannot start (bad settings, unknown scene).
    bool Start(std::string& error);
    /// Runs one frame, in the order written in RunFrame.
    void RunFrame();
    /// Runs frames until the configured count is reached or the user quits.
    void Run();
    bool quitting() const { return m_quit; }
    /// The state hash of the last frame run (0 unless the configuration asks for hashes).
    uint64_t stateHash() const { return m_stateHash; }
    /// A window and the renderer, or a hidden window for headless drawing; Start opens
    /// it, and a test that builds its scene in code may open it itself.
    void OpenDisplay();

    static Runtime* Current();
    World& world() { return *m_world; }
    Platform& platform() { return *m_platform; }
    InputSystem& input() { return *m_input; }
    PhysicsWorld& physics() { return *m_physics; }
    UISystem& ui() { return *m_ui; }
    /// The renderer; nullptr when nothing is drawn (headless without screenshots).
    Renderer* renderer() { return m_renderer.get(); }
    const RuntimeConfig& config() const { return m_config; }
    /// Feeds every frame's input from `source` instead of the window (a replay sets its
    /// own at start); the window's events are read and dropped. Null: the window again.
    void SetInputSource(std::unique_ptr<InputSource> source);

private:
    void ReadInput(uint64_t frame);
    void StepPhysics();
    void RefreshScreen();
    /// Step 7's drawing, with the screenshots of this frame.
    void DrawFrame(uint64_t frame);
    /// The render quality asked for, or the top level when it adapts to the frame time.
    void ChooseQuality();
    /// Lowers the quality when drawn frames take too long (auto quality in a window).
    void AdaptQuality();

    RuntimeConfig m_config;
    std::unique_ptr<World> m_world;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<InputSystem> m_input;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<AnimationSystem> m_animation;
    std::unique_ptr<UISystem> m_ui;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<TraceWriter> m_trace;
    std::unique_ptr<InputSource> m_inputSource;
    std::unique_ptr<RecordWriter> m_record;
    std::unique_ptr<QualityGovernor> m_governor;   // auto quality in a window only
    std::unique_ptr<InputSystem> m_liveInputSink;  // takes the window's input while a source feeds
    InputSystem* m_previousInput = nullptr;
    double m_physicsAccumulator = 0.0;
    bool m_quit = false;
    uint64_t m_stateHash = 0;
    Runtime* m_previous = nullptr;
};

}  // namespace Engine
