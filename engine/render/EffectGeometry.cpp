#include "engine/render/EffectGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

namespace {
Vec3 SideOf(const Vec3& tangent, const Vec3& toEye, const Vec3& fallbackUp) {
    Vec3 side = Vec3::Cross(tangent, toEye).Normalized();
    if (side.SqrLength() == 0.0f) side = Vec3::Cross(tangent, fallbackUp).Normalized();
    return side;
}
float ColumnLength(const Mat4& m, int c) { return m.Column3(c).Length(); }
}  // namespace

void EffectGeometry::Quad(const Vec3 c[4], const Color& color, const RectF& uv) {
    // Corners bottom-left, top-left, top-right, bottom-right.
    const float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    Push(c[0], u0, v0, color);
    Push(c[1], u0, v1, color);
    Push(c[2], u1, v1, color);
    Push(c[0], u0, v0, color);
    Push(c[2], u1, v1, color);
    Push(c[3], u1, v0, color);
}

int EffectGeometry::AppendLine(LineRenderer& line, const EffectView& view) {
    const std::vector<Vec3>& src = line.points();
    if (src.size() < 2) return 0;
    const Mat4& world = line.worldMatrix();
    m_points.clear();
    for (const Vec3& p : src) m_points.push_back(line.m_useWorldSpace ? p : world.MultiplyPoint3x4(p));
    bool loop = line.m_loop && m_points.size() > 2;
    if (loop) m_points.push_back(m_points.front());
    const size_t n = m_points.size();
    m_distances.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i) m_distances[i] = m_distances[i - 1] + Vec3::Distance(m_points[i - 1], m_points[i]);
    const float total = m_distances.back();
    if (total <= 0.0f) return 0;

    const Material& mat = line.drawMaterial();
    const Color tint = line.drawColor();
    const Vec2 offset = line.drawTextureOffset();
    const Vec2 scale = mat.mainTextureScale;
    const int start = count();
    Vec3 prevLeft, prevRight;
    float prevU = 0.0f;
    Color prevColor;
    for (size_t i = 0; i < n; ++i) {
        // The closing point of a loop bends like the first one, so the join is seamless.
        bool closing = loop && i == n - 1;
        size_t a = i == 0 ? (loop ? n - 2 : 0) : i - 1;
        size_t b = i == n - 1 ? (loop ? 1 : n - 1) : i + 1;
        if (closing) a = n - 2, b = 1;
        Vec3 tout = b != i ? m_points[b] - m_points[i] : Vec3{};
        Vec3 tin = a != i ? m_points[i] - m_points[a] : tout;
        if (b == i) tout = tin;
        // A mitred joint: the band keeps its width along both segments that meet here.
        const Vec3 toEye = view.position - m_points[i];
        Vec3 sideIn = SideOf(tin.Normalized(), toEye, view.up);
        Vec3 sideOut = SideOf(tout.Normalized(), toEye, view.up);
        Vec3 miter = (sideIn + sideOut).Normalized();
        if (miter.SqrLength() == 0.0f) miter = sideOut;
        float stretch = 1.0f / std::max(0.5f, Vec3::Dot(miter, sideOut));
        float t = m_distances[i] / total;
        float width = line.m_startWidth + (line.m_endWidth - line.m_startWidth) * t;
        Color color = Color::Lerp(line.m_startColor, line.m_endColor, t) * tint;
        Vec3 side = miter * (width * 0.5f * stretch);
        Vec3 left = m_points[i] + side, right = m_points[i] - side;
        float u = (line.m_tileTexture ? m_distances[i] : t) * scale.x + offset.x;
        if (i > 0) {
            float v0 = offset.y, v1 = scale.y + offset.y;
            Push(prevRight, prevU, v0, prevColor);
            Push(prevLeft, prevU, v1, prevColor);
            Push(left, u, v1, color);
            Push(prevRight, prevU, v0, prevColor);
            Push(left, u, v1, color);
            Push(right, u, v0, color);
        }
        prevLeft = left, prevRight = right, prevU = u, prevColor = color;
    }
    return count() - start;
}

int EffectGeometry::AppendSprite(SpriteRenderer& sprite, const EffectView& view) {
    const Mat4& m = sprite.worldMatrix();
    const Vec2 size = sprite.m_size, pivot = sprite.m_pivot;
    const float x0 = -pivot.x * size.x, x1 = (1.0f - pivot.x) * size.x;
    const float y0 = -pivot.y * size.y, y1 = (1.0f - pivot.y) * size.y;
    Vec3 c[4];
    if (sprite.m_billboard) {
        Vec3 center = m.GetTranslation();
        Vec3 rx = view.right * ColumnLength(m, 0), ry = view.up * ColumnLength(m, 1);
        c[0] = center + rx * x0 + ry * y0;
        c[1] = center + rx * x0 + ry * y1;
        c[2] = center + rx * x1 + ry * y1;
        c[3] = center + rx * x1 + ry * y0;
    } else {
        c[0] = m.MultiplyPoint3x4({x0, y0, 0});
        c[1] = m.MultiplyPoint3x4({x0, y1, 0});
        c[2] = m.MultiplyPoint3x4({x1, y1, 0});
        c[3] = m.MultiplyPoint3x4({x1, y0, 0});
    }
    const int start = count();
    Quad(c, sprite.m_color, sprite.m_uvRect);
    return count() - start;
}

int EffectGeometry::AppendParticles(ParticleSystem& system, const EffectView& view) {
    auto particles = system.particles();
    if (particles.empty()) return 0;
    const bool local = !system.m_worldSpace;
    const Mat4& m = system.worldMatrix();
    const float scale = local ? (ColumnLength(m, 0) + ColumnLength(m, 1) + ColumnLength(m, 2)) / 3.0f : 1.0f;
    m_order.resize(particles.size());
    m_depths.resize(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) {
        Vec3 p = local ? m.MultiplyPoint3x4(particles[i].position) : particles[i].position;
        m_order[i] = static_cast<uint32_t>(i);
        m_depths[i] = Vec3::Dot(p - view.position, view.forward);
    }
    if (!system.m_additive)
        std::sort(m_order.begin(), m_order.end(), [&](uint32_t a, uint32_t b) { return m_depths[a] > m_depths[b]; });
    const int start = count();
    for (uint32_t index : m_order) {
        const ParticleSystem::Particle& p = particles[index];
        Vec3 center = local ? m.MultiplyPoint3x4(p.position) : p.position;
        float half = system.SizeOf(p) * scale * 0.5f;
        float rad = p.rotation * DEG2RAD;
        float cs = std::cos(rad), sn = std::sin(rad);
        Vec3 ax = (view.right * cs + view.up * sn) * half;
        Vec3 ay = (view.up * cs - view.right * sn) * half;
        Vec3 c[4] = {center - ax - ay, center - ax + ay, center + ax + ay, center + ax - ay};
        Quad(c, system.ColorOf(p));
    }
    return count() - start;
}

}  // namespace Engine
