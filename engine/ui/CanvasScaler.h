#pragma once
// Sets the scale factor of the canvas on its object: a constant number of pixels per
// canvas unit, or a scale that fits a reference resolution to the screen.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/math/Vec2.h"

namespace Engine {

class TypeInfo;

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    /// How ScaleWithScreenSize fits the reference resolution: blend the width and height
    /// ratios by matchWidthOrHeight, or take the smaller (Expand) or larger (Shrink).
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return m_uiScaleMode; }
    Vec2 referenceResolution() const { return m_referenceResolution; }
    ScreenMatchMode screenMatchMode() const { return m_screenMatchMode; }
    /// 0 fits the width, 1 the height; the blend is taken in log space.
    float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
    float scaleFactor() const { return m_scaleFactor; }
    void SetUiScaleMode(ScaleMode mode) { m_uiScaleMode = mode; }
    void SetReferenceResolution(Vec2 size) { m_referenceResolution = size; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_screenMatchMode = mode; }
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = match; }
    /// Pixels per canvas unit in ConstantPixelSize mode.
    void SetScaleFactor(float factor) { m_scaleFactor = factor; }

    /// Screen pixels per canvas unit on a screen of this size.
    float ScaleFactorFor(Vec2 screenSize) const;

    static void Describe(TypeInfo& t);

private:
    ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
    Vec2 m_referenceResolution{720.0f, 1280.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
    float m_scaleFactor = 1.0f;
};

template <>
struct FieldTraits<CanvasScaler::ScaleMode> : PlainCopy<CanvasScaler::ScaleMode> {
    static bool Read(const Data& d, CanvasScaler::ScaleMode& v, ReadContext& ctx);
};
template <>
struct FieldTraits<CanvasScaler::ScreenMatchMode> : PlainCopy<CanvasScaler::ScreenMatchMode> {
    static bool Read(const Data& d, CanvasScaler::ScreenMatchMode& v, ReadContext& ctx);
};

}  // namespace Engine
