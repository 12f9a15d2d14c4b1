#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              Vec2& localPoint) {
    return rect.placement().toScreen.Invert(screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
    return rect.placement().Contains(screenPoint);
}

Vec2 RectTransformUtility::ViewportPointToCanvasPosition(const Canvas& canvas, Vec2 viewportPoint) {
    Vec2 size = canvas.size();
    return {size.x * (viewportPoint.x - 0.5f), (viewportPoint.y - 0.5f) * size.y};
}

}  // namespace Engine
