#pragma once
// Lays the active children of its object out side by side, left to right, inside its
// rectangle less the padding. The UI system runs it every frame before the children are
// placed; it drives the children's anchors (top-left), positions and sizes.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/math/RectF.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class TypeInfo;

/// Space kept free inside a rectangle, in canvas units; read from data as [left, right, top, bottom].
struct LayoutPadding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

template <>
struct FieldTraits<LayoutPadding> : PlainCopy<LayoutPadding> {
    static bool Read(const Data& d, LayoutPadding& v, ReadContext& ctx) {
        return detail::ReadFloats(d, &v.left, 4, ctx);
    }
    static void Hash(const LayoutPadding& v, StateHash& h) {
        h.Add(v.left), h.Add(v.right), h.Add(v.top), h.Add(v.bottom);
    }
};

class HorizontalLayoutGroup final : public Component {
public:
    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    const LayoutPadding& padding() const { return m_padding; }
    void SetPadding(const LayoutPadding& padding) { m_padding = padding; }
    /// Where the row sits in the free space of the rectangle.
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a) { m_childAlignment = a; }
    /// Whether the group sets the children's widths / heights (to their preferred size, or
    /// to an equal share of the room when also forced to expand).
    void SetChildControlSize(bool width, bool height) {
        m_childControlWidth = width;
        m_childControlHeight = height;
    }
    /// Whether children share out the spare room (as their size when controlled, else as
    /// room around them).
    void SetChildForceExpand(bool width, bool height) {
        m_childForceExpandWidth = width;
        m_childForceExpandHeight = height;
    }

    /// Places the children inside `rect`, this object's rectangle relative to its pivot.
    void Arrange(const RectF& rect);

    static void Describe(TypeInfo& t);

private:
    float m_spacing = 0.0f;
    LayoutPadding m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_childControlWidth = false;
    bool m_childControlHeight = false;
    bool m_childForceExpandWidth = false;
    bool m_childForceExpandHeight = false;
    bool m_reverseArrangement = false;
};

}  // namespace Engine
