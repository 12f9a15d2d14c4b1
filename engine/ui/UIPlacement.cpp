#include "engine/ui/UIPlacement.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

bool UIAffine::Invert(Vec2 screen, Vec2& local) const {
    float det = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    if (std::fabs(det) < 1e-12f) return false;
    Vec2 d = screen - origin;
    local = {(d.x * yAxis.y - yAxis.x * d.y) / det, (xAxis.x * d.y - d.x * xAxis.y) / det};
    return true;
}

void UIPlacement::Corners(Vec2 out[4]) const {
    out[0] = toScreen.Apply({rect.xMin(), rect.yMin()});
    out[1] = toScreen.Apply({rect.xMin(), rect.yMax()});
    out[2] = toScreen.Apply({rect.xMax(), rect.yMax()});
    out[3] = toScreen.Apply({rect.xMax(), rect.yMin()});
}

bool UIPlacement::Contains(Vec2 screenPoint) const {
    Vec2 local;
    return toScreen.Invert(screenPoint, local) && rect.Contains(local);
}

UIPlacement CanvasPlacement(Vec2 screenSize, float scaleFactor) {
    if (!(scaleFactor > 0.0f)) scaleFactor = 1.0f;
    UIPlacement p;
    Vec2 size = screenSize / scaleFactor;
    p.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    p.toScreen.origin = screenSize * 0.5f;
    p.toScreen.xAxis = {scaleFactor, 0.0f};
    p.toScreen.yAxis = {0.0f, scaleFactor};
    return p;
}

namespace {
struct Local {
    Vec2 pivotPosition;  // in the parent's units, relative to the parent's pivot
    RectF rect;
};

Local Place(const RectF& parentRect, const RectTransform& rt) {
    Vec2 anchorMin = parentRect.Min() + Vec2::Scale(parentRect.Size(), rt.anchorMin());
    Vec2 anchorMax = parentRect.Min() + Vec2::Scale(parentRect.Size(), rt.anchorMax());
    Vec2 span = anchorMax - anchorMin;
    Vec2 size = span + rt.sizeDelta();
    Vec2 pivot = rt.pivot();
    Local l;
    l.pivotPosition = anchorMin + Vec2::Scale(span, pivot) + rt.anchoredPosition();
    l.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return l;
}
}  // namespace

RectF ChildRect(const RectF& parentRect, const RectTransform& child) { return Place(parentRect, child).rect; }

UIPlacement ChildPlacement(const UIPlacement& parent, const RectTransform& child) {
    Local l = Place(parent.rect, child);
    const Transform& t = child.transform();
    Vec3 scale = t.localScale();
    float c = 1.0f, s = 0.0f;
    if (!(t.localRotation() == Quat::Identity())) {
        float angle = t.localEulerAngles().z * (3.14159265358979f / 180.0f);
        c = std::cos(angle);
        s = std::sin(angle);
    }
    const UIAffine& pa = parent.toScreen;
    UIPlacement p;
    p.rect = l.rect;
    p.toScreen.origin = pa.Apply(l.pivotPosition);
    p.toScreen.xAxis = (pa.xAxis * c + pa.yAxis * s) * scale.x;
    p.toScreen.yAxis = (pa.xAxis * -s + pa.yAxis * c) * scale.y;
    return p;
}

}  // namespace Engine
