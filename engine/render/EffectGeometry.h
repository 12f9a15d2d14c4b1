#pragma once
// Camera-dependent triangles of lines, sprites and particles, built on the CPU each
// frame into one vertex list (render internals, GL-free: tested headless).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/RectF.h"
#include "engine/math/Vec3.h"

namespace Engine {

class LineRenderer;
class SpriteRenderer;
class ParticleSystem;

struct EffectVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

/// The view the geometry faces.
struct EffectView {
    Vec3 position;
    Vec3 right, up, forward;
};

class EffectGeometry {
public:
    void Clear() { m_vertices.clear(); }
    const std::vector<EffectVertex>& vertices() const { return m_vertices; }
    int count() const { return static_cast<int>(m_vertices.size()); }

    /// Each returns the number of vertices appended (a multiple of 3).
    int AppendLine(LineRenderer& line, const EffectView& view);
    int AppendSprite(SpriteRenderer& sprite, const EffectView& view);
    /// Particles sorted back to front.
    int AppendParticles(ParticleSystem& system, const EffectView& view);

private:
    void Quad(const Vec3 c[4], const Color& color, const RectF& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    void Push(const Vec3& p, float u, float v, const Color& c) {
        m_vertices.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
    }

    std::vector<EffectVertex> m_vertices;
    std::vector<Vec3> m_points;      // a line's points in world space
    std::vector<float> m_distances;  // distance along the line at each point
    std::vector<uint32_t> m_order;   // particles by depth
    std::vector<float> m_depths;
};

}  // namespace Engine
