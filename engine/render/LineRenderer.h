#pragma once
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/LiveList.h"
#include "engine/render/MaterialRenderer.h"

namespace Engine {

/// A band through a list of points, facing the camera, with a width and a colour that
/// run from start to end. The material's texture repeats along the band once per world
/// unit (times the texture scale), shifted by the texture offset.
class LineRenderer final : public MaterialRenderer {
public:
    static void Describe(TypeInfo& t);
    void OnEnable() override;
    void OnDisable() override;
    static const LiveList<LineRenderer>& all();

    /// Replaces the points (no allocation when the count is unchanged).
    void SetPositions(std::span<const Vec3> points) { m_points.assign(points.begin(), points.end()); }
    const std::vector<Vec3>& points() const { return m_points; }
    void SetWidth(float start, float end) {
        m_startWidth = start;
        m_endWidth = end;
    }
    void SetColors(const Color& start, const Color& end) {
        m_startColor = start;
        m_endColor = end;
    }
    /// Shorthand for the texture-offset override of this line only.
    void SetTextureOffset(const Vec2& offset) { SetTextureOffsetOverride(offset); }

    std::vector<Vec3> m_points;
    /// False: the points are in the renderer's local space.
    bool m_useWorldSpace = true;
    /// Joins the last point back to the first.
    bool m_loop = false;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    /// False: the texture is stretched once over the whole line instead of repeating.
    bool m_tileTexture = true;
};

}  // namespace Engine
