#pragma once
// A screen-space overlay canvas: the root of a tree of UI rectangles drawn over the 3D
// view. Canvases draw by sorting order (higher over lower); a canvas inside another
// canvas is drawn as part of its parent.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/math/Vec2.h"

namespace Engine {

class TypeInfo;

class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay };

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    /// Screen pixels per canvas unit: the canvas scaler's (if any) or the canvas's own.
    float scaleFactor() const;
    float ScaleFactorFor(Vec2 screenSize) const;
    /// Used when the object has no enabled canvas scaler.
    void SetScaleFactor(float factor) { m_scaleFactor = factor; }
    /// The canvas rectangle's size in canvas units for the current screen (the screen
    /// size over the scale factor for a root canvas).
    Vec2 size() const;
    /// True when no enabled canvas lies above this one.
    bool isRootCanvas() const;

    /// The enabled root canvases in drawing order (sorting order, then enable order).
    static void CollectRootCanvases(std::vector<Canvas*>& out);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeInfo& t);

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    float m_scaleFactor = 1.0f;
    uint64_t m_enableSequence = 0;
};

template <>
struct FieldTraits<Canvas::RenderMode> : PlainCopy<Canvas::RenderMode> {
    static bool Read(const Data& d, Canvas::RenderMode& v, ReadContext& ctx);
};

}  // namespace Engine
