#include "game/base_system/SafeAreaPadding.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace BaseSystem {

void SafeAreaPadding::Describe(Engine::TypeInfo&) {}

void SafeAreaPadding::OnCreate() { m_rectTransform = gameObject().GetComponent<Engine::RectTransform>(); }

void SafeAreaPadding::OnUpdate() {
    Engine::DeviceOrientation now = Engine::Screen::deviceOrientation();
    if (now == Engine::DeviceOrientation::Unknown) return;
    if (now != m_deviceOrientation) {
        ApplySafeArea();
        m_deviceOrientation = now;
    }
}

void SafeAreaPadding::Fit(float width, float height) {
    Engine::RectTransform* rt = m_rectTransform.Get();
    if (!rt) return;
    Engine::RectF area = Engine::Screen::safeArea();
    rt->SetAnchoredPosition({0.0f, 0.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchorMin({area.x / width, area.y / height});
    rt->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}

void SafeAreaPadding::ApplySafeArea() {
    Fit(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
}

void SafeAreaPadding::ApplySafeAreaInspector() {
    Fit(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
}

void SafeAreaPadding::ApplyCanvas() {
    Engine::RectTransform* rt = m_rectTransform.Get();
    if (!rt) return;
    rt->SetAnchoredPosition({0.0f, 0.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
}

}  // namespace BaseSystem
