#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::Describe(TypeInfo& t) {
    t.Field("m_anchorMin", &RectTransform::m_anchorMin)
        .Field("m_anchorMax", &RectTransform::m_anchorMax)
        .Field("m_pivot", &RectTransform::m_pivot)
        .Field("m_anchoredPosition", &RectTransform::m_anchoredPosition)
        .Field("m_sizeDelta", &RectTransform::m_sizeDelta);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 max = offsetMax();
    m_sizeDelta = max - v;
    m_anchoredPosition = v + Vec2::Scale(m_sizeDelta, m_pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 min = offsetMin();
    m_sizeDelta = v - min;
    m_anchoredPosition = min + Vec2::Scale(m_sizeDelta, m_pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    float span = i == 0 ? m_anchorMax.x - m_anchorMin.x : m_anchorMax.y - m_anchorMin.y;
    float parentSize = 0.0f;
    if (span != 0.0f) {
        if (Transform* parent = transform().parent()) {
            Vec2 s = ComputePlacement(parent->gameObject(), Screen::size()).rect.Size();
            parentSize = i == 0 ? s.x : s.y;
        }
    }
    (i == 0 ? m_sizeDelta.x : m_sizeDelta.y) = size - parentSize * span;
}

UIPlacement RectTransform::placement() const { return ComputePlacement(gameObject(), Screen::size()); }

Vec2 RectTransform::lossyScale() const {
    UIPlacement p = placement();
    return {p.toScreen.xAxis.Length(), p.toScreen.yAxis.Length()};
}

namespace {
bool IsCanvas(const GameObject& go) {
    const Canvas* c = go.GetComponent<Canvas>();
    return c && c->enabled();
}
}  // namespace

UIPlacement ComputePlacement(const GameObject& go, Vec2 screenSize) {
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int count = 0;
    int canvasAt = -1;
    for (const Transform* t = &go.transform(); t && count < kMaxDepth; t = t->parent()) {
        if (IsCanvas(t->gameObject())) canvasAt = count;
        chain[count++] = t;
    }
    UIPlacement p;
    int start = count - 1;
    if (canvasAt >= 0) {
        const Canvas& canvas = *chain[canvasAt]->gameObject().GetComponent<Canvas>();
        p = CanvasPlacement(screenSize, canvas.ScaleFactorFor(screenSize));
        start = canvasAt - 1;
    }
    for (int i = start; i >= 0; --i)
        if (const RectTransform* rt = chain[i]->gameObject().GetComponent<RectTransform>()) p = ChildPlacement(p, *rt);
    return p;
}

}  // namespace Engine
