#include "game/base_system/FrameServices.h"

#include "engine/core/GameObject.h"
#include "game/base_system/FadeManager.h"
#include "game/base_system/RenderManager.h"
#include "game/base_system/SystemManager.h"
#include "game/device/LocalSaveData.h"
#include "game/device/LocalizeTextManager.h"
#include "game/input/InputManager.h"

namespace BaseSystem {

void CreateFrameServices(SystemManager& manager) {
    manager.AddToSystemGroup(&VantoLib::LocalSaveData::Create()->gameObject());
    manager.AddToSystemGroup(&InputManager::Create()->gameObject());
    manager.AddToSystemGroup(&RenderManager::Create()->gameObject());
    manager.CreateSystemCanvas();
    manager.AddToSystemGroup(&FadeManager::Create()->gameObject());
    manager.AddToSystemGroup(LocalizeTextManager::Create());
}

}  // namespace BaseSystem
