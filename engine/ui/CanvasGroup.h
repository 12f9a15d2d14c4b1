#pragma once
// Settings shared by a whole subtree of UI: its opacity, whether its buttons react and
// whether its graphics catch ray casts.
#include "engine/core/Component.h"

namespace Engine {

class TypeInfo;

class CanvasGroup final : public Component {
public:
    /// Multiplies the alpha of every graphic of the subtree (groups above multiply in too).
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }

    /// Whether buttons on this object are interactable as far as the enabled groups at or
    /// above it are concerned.
    static bool GroupsAllowInteraction(const GameObject& go);

    static void Describe(TypeInfo& t);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

}  // namespace Engine
