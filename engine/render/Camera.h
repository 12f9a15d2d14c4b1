#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/LiveList.h"

namespace Engine {

/// A perspective camera looking along its transform's forward (+z). The maths below use
/// the screen size of Screen, so they work the same in headless runs.
class Camera final : public Component {
public:
    enum class ClearFlags { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

    static void Describe(TypeInfo& t);
    void OnEnable() override;
    void OnDisable() override;

    /// The enabled camera on an active object tagged "MainCamera"; nullptr when none.
    static Camera* main();
    /// Every enabled camera.
    static const LiveList<Camera>& allCameras();

    float nearClipPlane() const { return m_nearClipPlane; }
    float farClipPlane() const { return m_farClipPlane; }
    Color backgroundColor() const { return m_backgroundColor; }
    float depth() const { return m_depth; }
    ClearFlags clearFlags() const { return m_clearFlags; }
    /// Width over height of the screen.
    float aspect() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    /// x, y in 0..1 from the bottom-left of the view; z is the distance along the view
    /// axis (negative behind the camera, where x and y come out mirrored).
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    /// As WorldToViewportPoint with x, y in pixels.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// The world point at viewport (x, y) and distance z along the view axis.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    /// A ray from the near plane through the viewport point.
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    float m_fieldOfView = 60.0f;  // vertical, degrees
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    Color m_backgroundColor{0.56f, 0.72f, 0.86f, 1.0f};
    float m_depth = 0.0f;  // cameras draw from low to high depth
    ClearFlags m_clearFlags = ClearFlags::SolidColor;
};

}  // namespace Engine
