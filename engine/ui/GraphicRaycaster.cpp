#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITreeWalk.h"

namespace Engine {

namespace {
void CastCanvas(Canvas& canvas, const UIPlacement& placement, Vec2 point, std::vector<UIRaycastResult>& out) {
    WalkUITree(canvas.gameObject(), placement, false, [&](Graphic& g, const UIPlacement& p, float, bool blocks) {
        if (blocks && g.raycastTarget() && g.HitTest(p, point)) out.push_back({&g, &canvas});
    });
}

bool HasRaycaster(const Canvas& canvas) {
    const GraphicRaycaster* r = canvas.gameObject().GetComponent<GraphicRaycaster>();
    return r && r->enabled();
}
}  // namespace

void GraphicRaycaster::Raycast(Vec2 screenPoint, std::vector<UIRaycastResult>& out) const {
    out.clear();
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
    CastCanvas(*canvas, ComputePlacement(gameObject(), Screen::size()), screenPoint, out);
    std::reverse(out.begin(), out.end());
}

void GraphicRaycaster::RaycastAll(Vec2 screenPoint, std::vector<UIRaycastResult>& out) {
    RaycastAll(screenPoint, Screen::size(), out);
}

void GraphicRaycaster::RaycastAll(Vec2 screenPoint, Vec2 screenSize, std::vector<UIRaycastResult>& out) {
    static std::vector<Canvas*> canvases;  // reused: presses are tested every frame there is one
    out.clear();
    Canvas::CollectRootCanvases(canvases);
    for (Canvas* canvas : canvases)
        if (HasRaycaster(*canvas))
            CastCanvas(*canvas, CanvasPlacement(screenSize, canvas->ScaleFactorFor(screenSize)), screenPoint, out);
    std::reverse(out.begin(), out.end());
}

}  // namespace Engine
