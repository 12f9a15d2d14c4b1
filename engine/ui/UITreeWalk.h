#pragma once
// The one walk over a canvas's tree, shared by drawing and ray casts: active objects in
// drawing order (an object, then its children in order), each with its placement, the
// alpha of the canvas groups above it and whether they let ray casts through.
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPlacement.h"

namespace Engine {

namespace detail {
template <class Visit>
void WalkUINode(GameObject& go, const UIPlacement& placement, float alpha, bool blocks, bool arrange, Visit& visit) {
    for (auto& c : go.components()) {
        auto* group = ComponentCast<CanvasGroup>(c.get());
        if (group && group->enabled() && !group->IsDestroyed()) {
            alpha *= group->alpha();
            blocks = blocks && group->blocksRaycasts();
        }
    }
    visit(go, placement, alpha, blocks);
    if (arrange)
        for (auto& c : go.components()) {
            auto* layout = ComponentCast<HorizontalLayoutGroup>(c.get());
            if (layout && layout->enabled() && !layout->IsDestroyed()) layout->Arrange(placement.rect);
        }
    for (Transform* child : go.transform().children()) {
        GameObject& cg = child->gameObject();
        if (!cg.activeSelf() || cg.IsDestroyed()) continue;
        const RectTransform* rt = cg.GetComponent<RectTransform>();
        WalkUINode(cg, rt ? ChildPlacement(placement, *rt) : placement, alpha, blocks, arrange, visit);
    }
}
}  // namespace detail

/// Visits `root` (placed at `placement`) and its active descendants; `visit(GameObject&,
/// const UIPlacement&, float alpha, bool blocksRaycasts)`. With `arrangeLayouts`, layout
/// groups place their children before those are visited.
template <class Visit>
void WalkUITree(GameObject& root, const UIPlacement& placement, bool arrangeLayouts, Visit&& visit) {
    detail::WalkUINode(root, placement, 1.0f, true, arrangeLayouts, visit);
}

}  // namespace Engine
