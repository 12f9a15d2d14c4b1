#pragma once
// Base of everything a canvas draws: a colour, whether ray casts (touches) hit it, and
// the quads it adds to the UI draw list for its placement.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/RectF.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/UIPlacement.h"

namespace Engine {

class Canvas;
class RectTransform;
class TypeInfo;

class Graphic : public Component {
public:
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    /// Whether graphic ray casts (and so button presses) can hit this graphic.
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }
    /// The colour a button multiplies in to show its state (white: none).
    const Color& tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }

    RectTransform* rectTransform() const;
    /// The nearest enabled canvas at or above this graphic; nullptr outside any canvas.
    Canvas* canvas() const;

    /// Adds the graphic's quads for its placement; `multiplier` carries tint and group alpha.
    virtual void Populate(const UIPlacement& placement, const Color& multiplier, UIDrawList& out) = 0;
    /// Whether a screen point lies on the graphic.
    virtual bool HitTest(const UIPlacement& placement, Vec2 screenPoint) const {
        return placement.Contains(screenPoint);
    }
    /// The size the graphic would like for its content (layout groups that control their
    /// children's size use it); false when it has none.
    virtual bool PreferredSize(Vec2& /*size*/) const { return false; }

    void OnCreate() override;
    static void Describe(TypeInfo& t);

protected:
    /// Adds one quad covering `local` (in the element's units) with texture rectangle `uv`.
    static void AddQuad(UIDrawList& out, const UIAffine& toScreen, const RectF& local, const RectF& uv,
                        const Color& color, const Texture* texture, bool alphaOnly = false);

    Color m_color = Color::White();
    bool m_raycastTarget = true;

private:
    Color m_tint = Color::White();
};

}  // namespace Engine
