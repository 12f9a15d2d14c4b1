#pragma once
#include <cstdint>

namespace Engine {

/// The frame clocks. Game time is scaled by the time scale; unscaled time is real time
/// (simulated in headless runs). Owned by the World; read through the statics of Time.
struct Clock {
    double time = 0.0;  // game time at the start of this frame
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 1.0f / 60.0f;
    float unscaledDeltaTime = 1.0f / 60.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

/// Frame-timing values of the running World.
class Time {
public:
    static float time();
    static float unscaledTime();
    /// The frame's game delta; inside a physics step, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace Engine
