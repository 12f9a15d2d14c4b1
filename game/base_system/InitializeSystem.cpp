#include "game/base_system/InitializeSystem.h"

#include "game/base_system/SystemManager.h"

namespace BaseSystem {

void InitializeSystem::RuntimeInitializeApplication() { SystemManager::Create(); }

}  // namespace BaseSystem
