#pragma once
#include <string>

#include "engine/app/RuntimeConfig.h"

namespace Engine {

/// Sets up what game code reaches through Application, Analytics, ReviewService and
/// Vibration for one run: the platform kind, the data directory, the language and the
/// service back ends. False with one line in error on a bad setting.
bool StartPlatformServices(const RuntimeConfig& config, std::string& error);
/// Removes the run's back ends, so that nothing outlives the engine.
void StopPlatformServices();

}  // namespace Engine
