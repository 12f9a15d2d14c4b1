#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace Engine {

namespace {
Clock& C() { return World::Current().clock(); }
}  // namespace

float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(C().time - C().timeSinceLevelLoadStart); }
float Time::deltaTime() { return C().inPhysicsStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return C().smoothDeltaTime; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) { C().fixedDeltaTime = dt > 0.0f ? dt : C().fixedDeltaTime; }
float Time::maximumDeltaTime() { return C().maximumDeltaTime; }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0.0f ? 0.0f : scale; }
uint64_t Time::frameCount() { return C().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtimeSinceStartup); }
int Time::captureFramerate() { return C().captureFramerate; }
void Time::SetCaptureFramerate(int fps) { C().captureFramerate = fps; }

}  // namespace Engine
