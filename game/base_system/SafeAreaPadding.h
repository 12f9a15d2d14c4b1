#pragma once
#include "engine/core/Component.h"
#include "engine/platform/Screen.h"

namespace Engine {
class RectTransform;
class TypeInfo;
}  // namespace Engine

namespace BaseSystem {

/// Shrinks its UI rectangle to the screen's safe area, and refits when the device turns.
class SafeAreaPadding final : public Engine::Component {
public:
    void ApplySafeArea();
    /// As ApplySafeArea, against the display's resolution (the same as the screen here).
    void ApplySafeAreaInspector();
    /// Covers the whole parent again.
    void ApplyCanvas();

    void OnCreate() override;
    void OnFirstFrame() override { ApplySafeArea(); }
    void OnUpdate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    void Fit(float width, float height);

    Engine::Handle<Engine::RectTransform> m_rectTransform;
    Engine::DeviceOrientation m_deviceOrientation = Engine::DeviceOrientation::Unknown;
};

}  // namespace BaseSystem
