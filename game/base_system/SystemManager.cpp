#include "game/base_system/SystemManager.h"

#include <malloc.h>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/base_system/AppEnv.h"
#include "game/base_system/CommonDefines.h"
#include "game/base_system/FrameServices.h"
#include "game/base_system/SingletonCreate.h"

namespace BaseSystem {

namespace {
// The process's heap in use, read without allocating.
int64_t HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}
}  // namespace

void SystemManager::Describe(Engine::TypeInfo&) {}

SystemManager* SystemManager::Create() { return CreateSingleton(instance, "SystemManager"); }

void SystemManager::OnCreate() {
    Engine::World& world = Engine::World::Current();
    instance = this;
    world.DontDestroyOnLoad(&gameObject());
    Engine::Application::SetTargetFrameRate(60);
    Engine::GameObject* group = world.CreateObject("BaseSystem");
    mSystemGroupObject = group;
    world.DontDestroyOnLoad(group);
    AddToSystemGroup(world.Find("SystemManager"));
    ResetGcMemoryProfile();
    DoUpdate = nullptr;
    NativeScreenSize = Engine::Screen::size();
    BaseScreenSize = {AppEnv::BaseWidth, AppEnv::BaseHeight};
    UpdateScreenSize();
    CreateFrameServices(*this);
}

void SystemManager::AddToSystemGroup(Engine::GameObject* go) {
    Engine::GameObject* group = mSystemGroupObject.Get();
    if (!go || !group) return;
    go->transform().SetParent(&group->transform());
}

void SystemManager::ResetGcMemoryProfile() {
    gcCheckTime = 0.0f;
    gcMinUseMemorySize = 9999999999LL;
    gcMaxUseMemorySize = 0;
}

void SystemManager::UpdateScreenSize() {
    BaseScreenHalfSize = BaseScreenSize * 0.5f;
    BaseAspect = Engine::RoundToHundredths(BaseScreenSize.x / BaseScreenSize.y);
    ScreenSize = Engine::Screen::size();
    ScreenHalfSize = ScreenSize * 0.5f;
    ScreenAspect = Engine::RoundToHundredths(ScreenSize.x / ScreenSize.y);
    AdjustScale = {ScreenSize.x / BaseScreenSize.x, ScreenSize.y / BaseScreenSize.y};
    AdjustInvScale = {1.0f / AdjustScale.x, 1.0f / AdjustScale.y};
    if (BaseAspect < ScreenAspect) {
        AppEnv::letterBoxDirection = AppEnv::LetterBoxDirection::LeftRight;
        AdjustScaleValue = AdjustScale.x;
    } else {
        AppEnv::letterBoxDirection = AppEnv::LetterBoxDirection::TopBottom;
        AdjustScaleValue = AdjustScale.y;
    }
    AdjustScaleInvValue = 1.0f / AdjustScaleValue;
}

void SystemManager::CreateSystemCanvas() {
    Engine::GameObject* go = Engine::World::Current().CreateObject("SystemCanvas");
    Engine::Canvas* canvas = go->AddComponent<Engine::Canvas>();
    systemCanvas = canvas;
    auto* scaler = go->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(
        {ProjectName::CommonDefines::GAME_CANVAS_WIDTH, ProjectName::CommonDefines::GAME_CANVAS_HEIGHT});
    go->AddComponent<Engine::GraphicRaycaster>();
    canvas->SetRenderMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SYSTEM_CANVAS_SORT_ORDER);
    AddToSystemGroup(go);
}

SystemManager::OverPermissionAspectResult SystemManager::CheckOverPermissionAspectRatio() {
    float w = static_cast<float>(Engine::Screen::width());
    float h = static_cast<float>(Engine::Screen::height());
    if (w / h > PERMISSION_H_DIV_V_ASPECT_RATIO) return OverPermissionAspectResult::HdivV;
    if (h / w > PERMISSION_V_DIV_H_ASPECT_RATIO) return OverPermissionAspectResult::VdivH;
    return OverPermissionAspectResult::None;
}

bool SystemManager::IsExistObject(std::string_view name) {
    std::string path = "Qubel/";
    path.append(name);
    return Engine::World::Current().Find(path) != nullptr;
}

void SystemManager::OnUpdate() {
    gcCheckTime += Engine::Time::deltaTime();
    if (gcCheckTime > 3.0f) ResetGcMemoryProfile();
    int64_t heap = HeapInUse();
    if (heap > gcMaxUseMemorySize) gcMaxUseMemorySize = heap;
    if (heap < gcMinUseMemorySize) gcMinUseMemorySize = heap;
    UpdateScreenSize();
    if (DoUpdate) DoUpdate();
}

}  // namespace BaseSystem
