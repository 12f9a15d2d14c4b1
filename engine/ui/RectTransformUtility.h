#pragma once
// Conversions between screen pixels, UI rectangles and canvas positions.
#include "engine/math/Vec2.h"

namespace Engine {

class Canvas;
class RectTransform;

class RectTransformUtility {
public:
    /// The point of `rect`'s own space (units, relative to its pivot) under a screen point
    /// (pixels, bottom-left origin); false when the rectangle has a zero scale.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);
    /// The position, relative to the centre of `canvas` and in its units, of a viewport
    /// point (0..1 across the screen): where an element anchored at the centre of a
    /// full-canvas parent must be placed to cover that point.
    static Vec2 ViewportPointToCanvasPosition(const Canvas& canvas, Vec2 viewportPoint);
};

}  // namespace Engine
