#pragma once
// Static forwarders to the engine's frame timing; they add nothing.
#include <cstdint>

#include "engine/core/Time.h"

namespace BaseSystem {

class TimeWrapper {
public:
    static float time() { return Engine::Time::time(); }
    static float timeSinceLevelLoad() { return Engine::Time::timeSinceLevelLoad(); }
    static float deltaTime() { return Engine::Time::deltaTime(); }
    static float fixedTime() { return Engine::Time::fixedTime(); }
    static float fixedDeltaTime() { return Engine::Time::fixedDeltaTime(); }
    static void SetFixedDeltaTime(float v) { Engine::Time::SetFixedDeltaTime(v); }
    static float maximumDeltaTime() { return Engine::Time::maximumDeltaTime(); }
    static float smoothDeltaTime() { return Engine::Time::smoothDeltaTime(); }
    static float timeScale() { return Engine::Time::timeScale(); }
    static void SetTimeScale(float v) { Engine::Time::SetTimeScale(v); }
    static uint64_t frameCount() { return Engine::Time::frameCount(); }
    static uint64_t renderedFrameCount() { return Engine::Time::frameCount(); }
    static float realtimeSinceStartup() { return Engine::Time::realtimeSinceStartup(); }
    static int captureFramerate() { return Engine::Time::captureFramerate(); }
    static void SetCaptureFramerate(int v) { Engine::Time::SetCaptureFramerate(v); }
};

}  // namespace BaseSystem
