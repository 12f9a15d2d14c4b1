#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/render/GpuReleaseQueue.h"

namespace Engine {

Mesh::~Mesh() {
    if (gpuSlot != 0) GpuReleaseQueue::PushMesh(gpuSlot);
}

Mesh::Mesh(const Mesh& o)
    : name(o.name),
      m_vertices(o.m_vertices),
      m_normals(o.m_normals),
      m_uv(o.m_uv),
      m_triangles(o.m_triangles),
      m_boundsMin(o.m_boundsMin),
      m_boundsMax(o.m_boundsMax) {}

void Mesh::SetVertices(std::span<const Vec3> vertices) {
    m_vertices.assign(vertices.begin(), vertices.end());
    RecalculateBounds();
    ++m_version;
}

void Mesh::SetNormals(std::span<const Vec3> normals) {
    m_normals.assign(normals.begin(), normals.end());
    ++m_version;
}

void Mesh::SetUV(std::span<const Vec2> uv) {
    m_uv.assign(uv.begin(), uv.end());
    ++m_version;
}

void Mesh::SetTriangles(std::span<const uint32_t> triangles) {
    m_triangles.assign(triangles.begin(), triangles.end());
    ++m_version;
}

void Mesh::RecalculateNormals() {
    m_normals.assign(m_vertices.size(), Vec3{});
    for (size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        uint32_t a = m_triangles[i], b = m_triangles[i + 1], c = m_triangles[i + 2];
        if (a >= m_vertices.size() || b >= m_vertices.size() || c >= m_vertices.size()) continue;
        Vec3 n = Vec3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        m_normals[a] += n;
        m_normals[b] += n;
        m_normals[c] += n;
    }
    for (Vec3& n : m_normals) n = n.Normalized();
    ++m_version;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_boundsMin = m_boundsMax = Vec3{};
        return;
    }
    m_boundsMin = m_boundsMax = m_vertices[0];
    for (const Vec3& v : m_vertices) {
        m_boundsMin = Vec3::Min(m_boundsMin, v);
        m_boundsMax = Vec3::Max(m_boundsMax, v);
    }
}

}  // namespace Engine
