#pragma once
// Runs the engine's core frame passes on a world of its own, with input fed by the test
// through the same InputSystem the platform and replays feed.
#include <functional>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace TestSupport {

class FrameDriver {
public:
    explicit FrameDriver(float frameDelta = 1.0f / 60.0f) : m_delta(frameDelta) { Engine::InputSystem::SetCurrent(&input); }
    ~FrameDriver() { Engine::InputSystem::SetCurrent(nullptr); }

    /// One frame in the engine's order; `feed` fills this frame's input.
    void Frame(const std::function<void(Engine::InputSystem&)>& feed = {}) {
        input.BeginFrame(world.clock().frameCount);
        if (feed) feed(input);
        world.scenes().CompletePendingLoads();
        world.CallFirstFrame();
        world.CallUpdate();
        world.ResumeRoutines();
        world.CallAfterUpdate();
        world.CallGui();
        world.DestroyPending();
        world.AdvanceClock(m_delta);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    Engine::World world;
    Engine::InputSystem input;

private:
    float m_delta;
};

}  // namespace TestSupport
