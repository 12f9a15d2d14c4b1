#pragma once
// Makes the canvas on its object hit-testable, and finds the graphics under a screen
// point. Results hold raw pointers: use them within the frame, never keep them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace Engine {

class Canvas;
class Graphic;

struct UIRaycastResult {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas walked (the root canvas for RaycastAll)
};

class GraphicRaycaster final : public Component {
public:
    /// The ray-cast-target graphics of this object's canvas under a screen point (pixels,
    /// bottom-left origin), topmost (last drawn) first. Replaces the contents of `out`.
    void Raycast(Vec2 screenPoint, std::vector<UIRaycastResult>& out) const;
    /// The same over every root canvas with an enabled raycaster: highest sorting order
    /// first, then last drawn first.
    static void RaycastAll(Vec2 screenPoint, std::vector<UIRaycastResult>& out);
    static void RaycastAll(Vec2 screenPoint, Vec2 screenSize, std::vector<UIRaycastResult>& out);
};

}  // namespace Engine
