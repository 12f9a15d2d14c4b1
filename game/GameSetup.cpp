#include "game/GameSetup.h"

#include "engine/app/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/base_system/BootScene.h"
#include "game/base_system/FadeManager.h"
#include "game/base_system/InitializeSystem.h"
#include "game/base_system/LogoScene.h"
#include "game/base_system/RenderManager.h"
#include "game/base_system/SafeAreaPadding.h"
#include "game/base_system/SystemManager.h"
#include "game/device/LocalSaveData.h"
#include "game/device/LocalizeTextManager.h"
#include "game/device/ReviewManager.h"
#include "game/device/SetLocalize.h"
#include "game/device/SoundController.h"
#include "game/input/InputManager.h"

namespace Game {

void RegisterTypes() {
    Engine::TypeRegistry& r = Engine::TypeRegistry::Get();
    // Application frame.
    r.Register<BaseSystem::SystemManager>("SystemManager");
    r.Register<BaseSystem::RenderManager>("RenderManager");
    r.Register<BaseSystem::SafeAreaPadding>("SafeAreaPadding");
    r.Register<BaseSystem::FadeManager>("FadeManager");
    r.Register<Logo::LogoScene>("LogoScene");
    r.Register<Boot::BootScene>("BootScene");
    // Touch input.
    r.Register<BaseSystem::InputManager>("InputManager");
    // Device services.
    r.Register<VantoLib::LocalSaveData>("LocalSaveData");
    r.Register<BaseSystem::LocalizeTextManager>("LocalizeTextManager");
    r.Register<BaseSystem::SetLocalize>("SetLocalize");
    r.Register<Tazelon::SoundController>("SoundController");
    r.Register<ProjectName::ReviewManager>("ReviewManager");
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterTypes();
    Engine::Runtime::AddStartupHook(&BaseSystem::InitializeSystem::RuntimeInitializeApplication);
}

}  // namespace Game
