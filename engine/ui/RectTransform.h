#pragma once
// The rectangle of a UI element, kept next to the object's Transform: the Transform
// stays the hierarchy (parent, children, local scale and z rotation), this component says
// where the rectangle sits inside its parent's rectangle. Units are canvas units.
#include "engine/core/Component.h"
#include "engine/math/RectF.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UIPlacement.h"

namespace Engine {

class GameObject;
class TypeInfo;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    /// Corners of the anchor box as fractions of the parent rectangle (0,0 bottom-left).
    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    /// The point of the rectangle (as a fraction of its size) that anchoredPosition places.
    Vec2 pivot() const { return m_pivot; }
    /// The pivot's offset from the anchor box's pivot-weighted reference point.
    Vec2 anchoredPosition() const { return m_anchoredPosition; }
    /// The rectangle's size minus the anchor box's size.
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vec2 v) { m_anchorMin = v; }
    void SetAnchorMax(Vec2 v) { m_anchorMax = v; }
    void SetPivot(Vec2 v) { m_pivot = v; }
    void SetAnchoredPosition(Vec2 v) { m_anchoredPosition = v; }
    void SetSizeDelta(Vec2 v) { m_sizeDelta = v; }

    /// Offset of the lower-left corner from the lower-left anchor.
    Vec2 offsetMin() const { return m_anchoredPosition - Vec2::Scale(m_sizeDelta, m_pivot); }
    /// Offset of the upper-right corner from the upper-right anchor.
    Vec2 offsetMax() const { return m_anchoredPosition + Vec2::Scale(m_sizeDelta, Vec2::One() - m_pivot); }
    /// Moves the lower-left corner; the upper-right corner stays.
    void SetOffsetMin(Vec2 v);
    /// Moves the upper-right corner; the lower-left corner stays.
    void SetOffsetMax(Vec2 v);
    /// Gives the rectangle this size along one axis under its current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in its own units relative to its pivot, for the current screen.
    RectF rect() const { return placement().rect; }
    /// Bottom-left, top-left, top-right, bottom-right in screen pixels (bottom-left origin).
    void GetWorldCorners(Vec2 corners[4]) const { placement().Corners(corners); }
    /// The pivot in screen pixels.
    Vec2 screenPosition() const { return placement().toScreen.origin; }
    /// Screen pixels per unit along the rectangle's own axes (canvas scale times local scales).
    Vec2 lossyScale() const;
    /// Where the rectangle lies for the current screen (computed now, from its ancestors).
    UIPlacement placement() const;

    static void Describe(TypeInfo& t);

private:
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition;
    Vec2 m_sizeDelta{100.0f, 100.0f};
};

/// The placement of any object for a screen size: from its topmost enabled canvas down
/// through the rectangles of its ancestors (objects without a rectangle pass their
/// parent's on). Objects under no canvas hang from an empty rectangle at the origin.
UIPlacement ComputePlacement(const GameObject& go, Vec2 screenSize);

}  // namespace Engine
