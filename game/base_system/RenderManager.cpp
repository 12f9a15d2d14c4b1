#include "game/base_system/RenderManager.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/base_system/SingletonCreate.h"
#include "game/base_system/SystemManager.h"

namespace BaseSystem {

void RenderManager::Describe(Engine::TypeInfo&) {}

RenderManager* RenderManager::Create() { return CreateSingleton(instance, "RenderManager"); }

void RenderManager::OnCreate() {
    instance = this;
    Engine::World::Current().DontDestroyOnLoad(&gameObject());
    mOffset = {0.0f, 0.0f};
}

void RenderManager::UpdateParameter() {
    const auto& S = SystemManager::ScreenSize;
    const auto& inv = SystemManager::AdjustInvScale;
    if (SystemManager::ScreenAspect >= SystemManager::BaseAspect) {
        mOffset = {std::fabs(S.x - S.y * SystemManager::BaseAspect) * 0.5f * inv.y, 0.0f};
        renderingScale = inv.y;
    } else {
        mOffset = {0.0f, std::fabs(S.y - S.x / SystemManager::BaseAspect) * 0.5f * inv.x};
        renderingScale = inv.x;
    }
    const auto& B = SystemManager::BaseScreenSize;
    renderingRect = Engine::RectF::MinMax(-mOffset.x, -mOffset.y, B.x + mOffset.x, B.y + mOffset.y);
}

Engine::Vec3 RenderManager::ScreenToAppPosition(const Engine::Vec3& p) {
    return {p.x * renderingScale - mOffset.x, p.y * renderingScale - mOffset.y, 0.0f};
}

Engine::Vec3 RenderManager::AppToScreenPosition(const Engine::Vec3& p) {
    return {(p.x + mOffset.x) / renderingScale, (p.y + mOffset.y) / renderingScale, 0.0f};
}

Engine::Vec2 RenderManager::AppToScreenPosition(const Engine::Vec2& p) {
    return {(p.x + mOffset.x) / renderingScale, (p.y + mOffset.y) / renderingScale};
}

Engine::Vec3 RenderManager::NativeToAppPosition(const Engine::Vec3& p) {
    return ScreenToAppPosition({p.x, SystemManager::ScreenSize.y - p.y, p.z});
}

Engine::RectF RenderManager::MakeScreenRect(float rx, float ry, float rw, float rh) {
    Engine::Vec2 a = AppToScreenPosition(Engine::Vec2{rx, ry});
    Engine::Vec2 b = AppToScreenPosition(Engine::Vec2{rx + rw, ry + rh});
    return Engine::RectF::MinMax(a.x, a.y, b.x, b.y);
}

}  // namespace BaseSystem
