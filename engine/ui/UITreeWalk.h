#pragma once
// The one walk over a canvas's tree, shared by drawing and ray casts: active objects in
// drawing order (an object, then its children in order), and on each the enabled graphics
// in component order, each with the object's placement, the alpha of the canvas groups
// above it and whether they let ray casts through.
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPlacement.h"
#include "engine/ui/UIRoles.h"

namespace Engine {

namespace detail {
inline bool Live(const Component& c) { return c.enabled() && !c.IsDestroyed(); }

/// Walks `go`, placed by its own rectangle under `parent` (or at `parent` itself for the
/// root, and for objects without a rectangle).
template <class Visit>
void WalkUINode(GameObject& go, const UIPlacement& parent, bool isRoot, float alpha, bool blocks, bool arrange,
                Visit& visit) {
    // Each component's roles are looked up once; those of the first few are kept for the
    // second pass (objects with more are rare and look theirs up again).
    constexpr size_t KEPT = 16;
    uint8_t kept[KEPT];
    const auto& components = go.components();
    uint8_t all = 0;
    const RectTransform* rect = nullptr;
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        const uint8_t roles = UIRolesOf(c);
        if (i < KEPT) kept[i] = roles;
        all |= roles;
        if ((roles & UIRoles::RECT_TRANSFORM) && !rect && !c.IsDestroyed())
            rect = static_cast<const RectTransform*>(&c);
        if ((roles & UIRoles::CANVAS_GROUP) && Live(c)) {
            const auto& group = static_cast<const CanvasGroup&>(c);
            alpha *= group.alpha();
            blocks = blocks && group.blocksRaycasts();
        }
    }
    const UIPlacement placement = !isRoot && rect ? ChildPlacement(parent, *rect) : parent;
    auto rolesAt = [&](size_t i) { return i < KEPT ? kept[i] : UIRolesOf(*components[i]); };
    if (all & UIRoles::GRAPHIC)
        for (size_t i = 0; i < components.size(); ++i)
            if ((rolesAt(i) & UIRoles::GRAPHIC) && Live(*components[i]))
                visit(static_cast<Graphic&>(*components[i]), placement, alpha, blocks);
    if (arrange && (all & UIRoles::LAYOUT_GROUP))
        for (size_t i = 0; i < components.size(); ++i)
            if ((rolesAt(i) & UIRoles::LAYOUT_GROUP) && Live(*components[i]))
                static_cast<HorizontalLayoutGroup&>(*components[i]).Arrange(placement.rect);
    for (Transform* child : go.transform().children()) {
        GameObject& cg = child->gameObject();
        if (!cg.activeSelf() || cg.IsDestroyed()) continue;
        WalkUINode(cg, placement, false, alpha, blocks, arrange, visit);
    }
}
}  // namespace detail

/// Visits the enabled graphics of `root` (placed at `placement`) and of its active
/// descendants; `visit(Graphic&, const UIPlacement&, float alpha, bool blocksRaycasts)`.
/// With `arrangeLayouts`, layout groups place their children before those are visited.
template <class Visit>
void WalkUITree(GameObject& root, const UIPlacement& placement, bool arrangeLayouts, Visit&& visit) {
    detail::WalkUINode(root, placement, true, 1.0f, true, arrangeLayouts, visit);
}

}  // namespace Engine
