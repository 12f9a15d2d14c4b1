#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPlacement.h"

namespace Engine {

void HorizontalLayoutGroup::Describe(TypeInfo& t) {
    t.Field("m_spacing", &HorizontalLayoutGroup::m_spacing)
        .Field("m_padding", &HorizontalLayoutGroup::m_padding)
        .Field("m_childAlignment", &HorizontalLayoutGroup::m_childAlignment)
        .Field("m_childControlWidth", &HorizontalLayoutGroup::m_childControlWidth)
        .Field("m_childControlHeight", &HorizontalLayoutGroup::m_childControlHeight)
        .Field("m_childForceExpandWidth", &HorizontalLayoutGroup::m_childForceExpandWidth)
        .Field("m_childForceExpandHeight", &HorizontalLayoutGroup::m_childForceExpandHeight)
        .Field("m_reverseArrangement", &HorizontalLayoutGroup::m_reverseArrangement);
}

namespace {
RectTransform* LaidOutChild(Transform* t) {
    GameObject& go = t->gameObject();
    if (!go.activeSelf() || go.IsDestroyRequested()) return nullptr;
    return go.GetComponent<RectTransform>();
}

Vec2 Preferred(RectTransform& rt, const RectF& parentRect) {
    Vec2 size;
    if (const Graphic* g = rt.gameObject().GetComponent<Graphic>(); g && g->PreferredSize(size)) return size;
    return ChildRect(parentRect, rt).Size();
}
}  // namespace

void HorizontalLayoutGroup::Arrange(const RectF& rect) {
    const auto& children = transform().children();
    const RectF inner{rect.x + m_padding.left, rect.y + m_padding.bottom, rect.width - m_padding.left - m_padding.right,
                      rect.height - m_padding.top - m_padding.bottom};
    int count = 0;
    float total = 0.0f;
    for (Transform* t : children) {
        RectTransform* rt = LaidOutChild(t);
        if (!rt) continue;
        ++count;
        bool expandsInstead = m_childControlWidth && m_childForceExpandWidth;
        total += expandsInstead ? 0.0f : (m_childControlWidth ? Preferred(*rt, rect) : ChildRect(rect, *rt).Size()).x;
    }
    if (count == 0) return;
    total += m_spacing * static_cast<float>(count - 1);
    const float extra =
        m_childForceExpandWidth ? std::max(0.0f, inner.width - total) / static_cast<float>(count) : 0.0f;
    if (m_childForceExpandWidth) total = std::max(total, inner.width);
    const Vec2 align = AnchorFraction(m_childAlignment);
    float x = inner.x + (inner.width - total) * align.x;

    for (size_t k = 0; k < children.size(); ++k) {
        Transform* t = children[m_reverseArrangement ? children.size() - 1 - k : k];
        RectTransform* rt = LaidOutChild(t);
        if (!rt) continue;
        Vec2 current = ChildRect(rect, *rt).Size();
        Vec2 preferred =
            (m_childControlWidth && !m_childForceExpandWidth) || (m_childControlHeight && !m_childForceExpandHeight)
                ? Preferred(*rt, rect)
                : current;
        float w = m_childControlWidth ? (m_childForceExpandWidth ? 0.0f : preferred.x) + extra : current.x;
        float slot = m_childControlWidth ? w : w + extra;
        float h = m_childControlHeight ? (m_childForceExpandHeight ? inner.height : preferred.y) : current.y;
        float left = x + (slot - w) * align.x;
        float top = inner.yMax() - (inner.height - h) * (1.0f - align.y);
        // Anchored to the parent's top-left corner, so the numbers do not depend on its size.
        Vec2 pivot = rt->pivot();
        rt->SetAnchorMin({0.0f, 1.0f});
        rt->SetAnchorMax({0.0f, 1.0f});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({left + w * pivot.x - rect.xMin(), top - h * (1.0f - pivot.y) - rect.yMax()});
        x += slot + m_spacing;
    }
}

}  // namespace Engine
