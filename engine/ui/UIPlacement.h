#pragma once
// Where a UI rectangle lies on the screen: its rectangle in its own units (relative to its
// pivot) and the affine map from those units to screen pixels (bottom-left origin).
#include "engine/math/RectF.h"
#include "engine/math/Vec2.h"

namespace Engine {

class RectTransform;

/// screen = origin + xAxis * local.x + yAxis * local.y
struct UIAffine {
    Vec2 origin;
    Vec2 xAxis{1.0f, 0.0f};
    Vec2 yAxis{0.0f, 1.0f};

    Vec2 Apply(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    /// The local point of a screen point; false when the map is degenerate (a zero scale).
    bool Invert(Vec2 screen, Vec2& local) const;
    /// True when the axes are neither rotated nor mirrored into each other.
    bool IsAxisAligned() const { return xAxis.y == 0.0f && yAxis.x == 0.0f; }
};

struct UIPlacement {
    RectF rect;  // in the element's own units, relative to its pivot
    UIAffine toScreen;

    /// Bottom-left, top-left, top-right, bottom-right in screen pixels.
    void Corners(Vec2 out[4]) const;
    bool Contains(Vec2 screenPoint) const;
};

/// The placement of a screen-space canvas: its rectangle covers the screen in canvas units.
UIPlacement CanvasPlacement(Vec2 screenSize, float scaleFactor);
/// The placement of a rectangle under its parent's placement.
UIPlacement ChildPlacement(const UIPlacement& parent, const RectTransform& child);
/// The rectangle (relative to its pivot) that a child gets inside a parent rectangle.
RectF ChildRect(const RectF& parentRect, const RectTransform& child);

}  // namespace Engine
