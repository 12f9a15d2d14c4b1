#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace Engine {

namespace {
Clock& C() { return World::Current().clock(); }
}  // namespace

float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::deltaTime() { return C().inPhysicsStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0.0f ? 0.0f : scale; }
uint64_t Time::frameCount() { return C().frameCount; }

}  // namespace Engine
