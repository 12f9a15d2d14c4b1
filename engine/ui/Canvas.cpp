#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
uint64_t g_enableSequence = 0;
}  // namespace

bool FieldTraits<Canvas::RenderMode>::Read(const Data& d, Canvas::RenderMode& v, ReadContext& ctx) {
    static const EnumName<Canvas::RenderMode> names[] = {
        {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay}};
    return ReadNamedEnum(d, v, ctx, names);
}

void Canvas::Describe(TypeInfo& t) {
    t.Field("m_renderMode", &Canvas::m_renderMode)
        .Field("m_sortingOrder", &Canvas::m_sortingOrder)
        .Field("m_scaleFactor", &Canvas::m_scaleFactor, FieldRange::Positive());
}

void Canvas::CollectRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry())
        if (c->isRootCanvas()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->m_sortingOrder != b->m_sortingOrder) return a->m_sortingOrder < b->m_sortingOrder;
        return a->m_enableSequence < b->m_enableSequence;
    });
}

void Canvas::OnCreate() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    m_enableSequence = ++g_enableSequence;
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

float Canvas::scaleFactor() const { return ScaleFactorFor(Screen::size()); }

float Canvas::ScaleFactorFor(Vec2 screenSize) const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    if (scaler && scaler->enabled()) return scaler->ScaleFactorFor(screenSize);
    return m_scaleFactor > 0.0f ? m_scaleFactor : 1.0f;
}

Vec2 Canvas::size() const { return ComputePlacement(gameObject(), Screen::size()).rect.Size(); }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const Canvas* c = t->gameObject().GetComponent<Canvas>();
        if (c && c->enabled()) return false;
    }
    return true;
}

}  // namespace Engine
