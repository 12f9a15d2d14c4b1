#include "engine/app/Runtime.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/PlatformServices.h"
#include "engine/app/TraceWriter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/WorldStateHash.h"
#include "engine/data/SceneFiles.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RecordWriter.h"
#include "engine/input/ReplayReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/QualityGovernor.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {
Runtime* g_runtime = nullptr;
std::vector<std::function<void()>>& StartupHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
std::vector<Runtime::SettingsCheck>& SettingsChecks() {
    static std::vector<Runtime::SettingsCheck> checks;
    return checks;
}
}  // namespace

void Runtime::AddStartupHook(std::function<void()> hook) { StartupHooks().push_back(std::move(hook)); }
void Runtime::AddSettingsCheck(SettingsCheck check) { SettingsChecks().push_back(std::move(check)); }

Runtime* Runtime::Current() { return g_runtime; }

Runtime::Runtime(RuntimeConfig config) : m_config(std::move(config)), m_previous(g_runtime) {
    g_runtime = this;
    if (!m_config.assetsDir.empty()) Resources::SetRoot(m_config.assetsDir);
    m_world = std::make_unique<World>();
    m_physics = std::make_unique<PhysicsWorld>(m_world->settings());
    m_input = std::make_unique<InputSystem>();
    m_previousInput = InputSystem::Current();
    InputSystem::SetCurrent(m_input.get());
    m_platform = std::make_unique<HeadlessPlatform>(
        Vec2(static_cast<float>(m_config.screenWidth), static_cast<float>(m_config.screenHeight)));
    m_animation = std::make_unique<AnimationSystem>();
    m_ui = std::make_unique<UISystem>();
    m_ui->SetInput(m_input.get());
    // Headless runs stay silent; a window run plays through the device when one opens.
    m_audio =
        std::make_unique<AudioSystem>(m_config.headless ? AudioSystem::Output::Silent : AudioSystem::Output::Device);
}

Runtime::~Runtime() {
    // Scenes go first: their components unregister from the subsystems below.
    m_world->scenes().UnloadAll();
    m_world->DestroyPending();
    m_trace.reset();
    m_renderer.reset();
    m_world.reset();
    m_physics.reset();
    m_record.reset();
    m_inputSource.reset();
    StopPlatformServices();
    InputSystem::SetCurrent(m_previousInput);
    g_runtime = m_previous;
}

bool Runtime::Start(std::string& error) {
    RegisterEngineTypes();
    ProjectSettings& settings = m_world->settings();
    if (Resources::FindFile("project.json").empty()) {
        error = "no project settings: " + Resources::Root() + "/project.json is missing";
        return false;
    }
    if (!LoadProjectSettings("project.json", settings, error)) return false;
    for (const SettingsCheck& check : SettingsChecks())
        if (!check(settings, error)) return false;
    m_world->scenes().SetBuildList(settings.buildScenes);
    m_world->clock().fixedDeltaTime = settings.fixedDeltaTime;
    InstallSceneFiles(*m_world);
    ChooseQuality();
    OpenDisplay();
    if (!StartPlatformServices(m_config, error)) return false;
    if (!m_config.replayFile.empty()) {
        auto replay = std::make_unique<ReplayReader>();
        if (!replay->Load(m_config.replayFile, error)) return false;
        SetInputSource(std::move(replay));
    }
    if (!m_config.audioOutFile.empty() && !m_audio->StartCapture(m_config.audioOutFile, error)) return false;
    if (!m_config.recordFile.empty()) {
        m_record = std::make_unique<RecordWriter>();
        if (!m_record->Open(m_config.recordFile, error)) return false;
    }
    Random::InitState(m_config.seed);
    if (!m_config.traceFile.empty()) {
        m_trace = std::make_unique<TraceWriter>();
        if (!m_trace->Open(m_config.traceFile, m_config.traceEvery, error)) return false;
    }
    RefreshScreen();

    std::string scene = m_config.scene;
    if (scene.empty()) {
        if (settings.buildScenes.empty()) {
            error = "the build list in project.json is empty";
            return false;
        }
        scene = settings.buildScenes.front();
    }
    if (Resources::FindFile("scenes/" + scene, {".json"}).empty()) {
        error = "unknown scene '" + scene + "' (no assets/scenes/" + scene + ".json)";
        return false;
    }
    for (auto& hook : StartupHooks()) hook();
    if (!m_world->scenes().LoadSceneNow(scene)) {
        error = "scene '" + scene + "' could not be loaded (see the log above)";
        return false;
    }
    return true;
}

void Runtime::OpenDisplay() {
    const bool window = !m_config.headless;
    if (!window && m_config.screenshots.empty() && !m_config.hiddenRenderer) return;
    SdlPlatformOptions options;
    options.width = m_config.screenWidth;
    options.height = m_config.screenHeight;
    // Headless screenshots draw into a hidden window and keep the headless timing. A replay
    // counts its input in frames, so it keeps that timing in a window too and plays back
    // the same game, drawn and paced to the fixed step for watching; so does a run fed by
    // a player inside the program.
    options.hidden = !window;
    const bool fixedStep = !m_config.replayFile.empty() || m_config.fixedFrameStep;
    options.fixedDelta = window && !fixedStep ? 0.0f : m_platform->FrameDelta();
    options.speed = m_config.replaySpeed;
    std::string error;
    std::unique_ptr<SdlPlatform> sdl = SdlPlatform::Create(options, error);
    if (sdl) {
        auto renderer = std::make_unique<Renderer>();
        if (renderer->Init(error)) {
            if (window)
                Log::Info(Log::Format("window %dx%d (%s), %s", static_cast<int>(sdl->ScreenSize().x),
                                      static_cast<int>(sdl->ScreenSize().y), sdl->videoDriver().c_str(),
                                      Renderer::glVersion().c_str()));
            m_platform = std::move(sdl);
            m_renderer = std::move(renderer);
            m_renderer->SetUIDrawList(&m_ui->drawList());
            return;
        }
    }
    Log::Warning(window ? "no window, running headless: " + error : "no screenshots, nothing can be drawn: " + error);
}

void Runtime::ChooseQuality() {
    RenderQuality::Level level = RenderQuality::Level::High;
    const bool adapt = !RenderQuality::ParseLevel(m_config.quality, level);
    RenderQuality::SetCurrent(RenderQuality::ForLevel(level));
    // Only a window measures real frames; headless screenshots keep the full look.
    if (adapt && !m_config.headless) m_governor = std::make_unique<QualityGovernor>(level);
}

void Runtime::AdaptQuality() {
    if (!m_governor || !m_renderer || m_platform->IsHeadless()) return;
    if (!m_governor->Observe(m_world->clock().unscaledDeltaTime)) return;
    RenderQuality::SetCurrent(RenderQuality::ForLevel(m_governor->level()));
    Log::Info(std::string("render quality lowered to ") + RenderQuality::Name(m_governor->level()) +
              " (frames took longer than 20 ms)");
}

void Runtime::DrawFrame(uint64_t frame) {
    bool screenshot = false;
    for (const ScreenshotRequest& shot : m_config.screenshots) {
        if (shot.frame != frame) continue;
        screenshot = true;
        if (m_renderer)
            m_renderer->RequestScreenshot(shot.path);
        else
            Log::Warning("screenshot of frame " + std::to_string(shot.frame) + " not written: " + shot.path);
    }
    // A hidden window draws only the frames it photographs.
    if (m_renderer && (screenshot || !m_platform->IsHeadless())) m_renderer->Render();
    AdaptQuality();
}

void Runtime::RefreshScreen() {
    Vec2 s = m_platform->ScreenSize();
    Screen::Set(static_cast<int>(s.x), static_cast<int>(s.y));
    if (std::optional<RectF> area = m_platform->SafeArea()) Screen::SetSafeArea(*area);
}

// The frame, in the engine's one order.
void Runtime::RunFrame() {
    World& world = *m_world;
    Clock& clock = world.clock();

    // 1. Platform events and input; requested scene loads complete.
    ReadInput(clock.frameCount);
    ReviewService::Tick();
    RefreshScreen();
    if (int focus = m_platform->TakeFocusChange()) world.BroadcastFocus(focus > 0);
    world.scenes().CompletePendingLoads();

    // 2. First-frame callbacks of components that have not had them.
    world.CallFirstFrame();

    // 3. Physics steps for the elapsed game time.
    StepPhysics();

    // 4. Per-frame callbacks (input first, by execution order), then routines.
    world.CallUpdate();
    world.ResumeRoutines();

    // 5. Animators: root motion and animation events.
    m_animation->Advance(clock.deltaTime);

    // 6. After-frame callbacks (camera follow, head look).
    world.CallAfterUpdate();

    // 7. UI layout, the immediate-mode pass, drawing, audio.
    m_ui->Layout(Screen::size());
    world.CallGui();
    DrawFrame(clock.frameCount);
    m_audio->Mix(clock.unscaledDeltaTime);
    if (m_config.printHash || m_config.traceHash) m_stateHash = HashWorldState(world);
    if (m_trace) m_trace->Write(clock.frameCount, world, *m_physics, m_config.traceHash ? &m_stateHash : nullptr);

    // 8. Deferred destruction; the clocks advance.
    world.DestroyPending();
    m_platform->Present(Application::targetFrameRate());
    world.AdvanceClock(m_platform->FrameDelta());
    if (Application::quitRequested()) m_quit = true;
}

void Runtime::SetInputSource(std::unique_ptr<InputSource> source) {
    m_inputSource = std::move(source);
    if (m_inputSource && !m_liveInputSink) m_liveInputSink = std::make_unique<InputSystem>();
    if (!m_inputSource) m_liveInputSink.reset();
}

// The window's events, or the input source's in their place; recorded when asked.
void Runtime::ReadInput(uint64_t frame) {
    m_input->BeginFrame(frame);
    if (m_liveInputSink) m_liveInputSink->BeginFrame(frame);
    if (!m_platform->PumpEvents(m_liveInputSink ? *m_liveInputSink : *m_input)) m_quit = true;
    if (m_inputSource) m_inputSource->Feed(frame, *m_input);
    if (m_record) m_record->Write(frame, *m_input);
}

void Runtime::StepPhysics() {
    Clock& clock = m_world->clock();
    const int maxSteps = m_world->settings().maxPhysicsStepsPerFrame;
    m_physicsAccumulator += clock.deltaTime;
    int steps = 0;
    // The tolerance keeps one step per frame when the frame delta equals the fixed step.
    while (m_physicsAccumulator + 1e-7 >= clock.fixedDeltaTime && steps < maxSteps) {
        clock.inPhysicsStep = true;
        m_world->CallPhysicsStep();
        m_physics->Simulate(clock.fixedDeltaTime);
        clock.inPhysicsStep = false;
        m_physics->DispatchEvents();
        m_physicsAccumulator -= clock.fixedDeltaTime;
        clock.fixedTime += clock.fixedDeltaTime;
        ++steps;
    }
    if (steps == maxSteps)
        m_physicsAccumulator = std::fmod(m_physicsAccumulator, static_cast<double>(clock.fixedDeltaTime));
}

void Runtime::Run() {
    while (!m_quit && (m_config.frames < 0 || static_cast<int64_t>(m_world->clock().frameCount) < m_config.frames))
        RunFrame();
    for (const ScreenshotRequest& shot : m_config.screenshots)
        if (shot.frame >= m_world->clock().frameCount)
            Log::Warning("screenshot of frame " + std::to_string(shot.frame) + " not taken: the run ended after " +
                         std::to_string(m_world->clock().frameCount) + " frames");
    m_world->BroadcastQuit();
}

}  // namespace Engine
