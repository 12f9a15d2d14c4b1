#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vec2.h"

namespace Engine {
class Canvas;
class TypeInfo;
}  // namespace Engine

namespace BaseSystem {

/// The root of the application frame: lives for the whole process, owns the system group
/// "BaseSystem" that holds every frame service, and keeps the screen metrics against the
/// 1184 x 792 design base.
class SystemManager final : public Engine::Component {
public:
    enum class OverPermissionAspectResult : int32_t { None = 0, HdivV = 1, VdivH = 2 };

    static constexpr int32_t SYSTEM_CANVAS_SORT_ORDER = 100;
    static constexpr float PERMISSION_H_DIV_V_ASPECT_RATIO = 1.7827778f;
    static constexpr float PERMISSION_V_DIV_H_ASPECT_RATIO = 0.755f;

    static inline Engine::Handle<SystemManager> instance;
    static inline Engine::Handle<Engine::Canvas> systemCanvas;
    static inline Engine::Vec2 NativeScreenSize;
    static inline Engine::Vec2 ScreenSize;
    static inline Engine::Vec2 ScreenHalfSize;
    static inline float ScreenAspect = 0.0f;
    static inline Engine::Vec2 BaseScreenSize;
    static inline Engine::Vec2 BaseScreenHalfSize;
    static inline float BaseAspect = 0.0f;
    static inline Engine::Vec2 AdjustScale;
    static inline Engine::Vec2 AdjustInvScale;
    static inline float AdjustScaleValue = 0.0f;
    static inline float AdjustScaleInvValue = 0.0f;
    static inline int64_t gcMinUseMemorySize = 9999999999LL;
    static inline int64_t gcMaxUseMemorySize = 0;
    static inline float gcCheckTime = 0.0f;

    /// Makes the manager (and with it the whole application frame) once; returns it.
    static SystemManager* Create();
    static SystemManager* Instance() { return instance.Get(); }
    /// Makes go a child of the system group; ignored for an empty object or before the group exists.
    void AddToSystemGroup(Engine::GameObject* go);
    static void ResetGcMemoryProfile();
    static void UpdateScreenSize();
    void CreateSystemCanvas();
    static OverPermissionAspectResult CheckOverPermissionAspectRatio();
    /// True when an object exists at the path "Qubel/" + name.
    static bool IsExistObject(std::string_view name);

    /// Optional per-frame hook.
    std::function<void()> DoUpdate;
    Engine::GameObject* systemGroupObject() const { return mSystemGroupObject.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<Engine::GameObject> mSystemGroupObject;
};

}  // namespace BaseSystem
