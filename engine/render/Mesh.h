#pragma once
// Triangle geometry on the CPU: positions, normals, texture coordinates and indices.
// Built-in shapes are shared; run-time meshes are rebuilt in place, and every change
// bumps the version so the renderer uploads the new data.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    /// Copies the geometry, not the GPU copy.
    Mesh(const Mesh& o);
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vec3>& vertices() const { return m_vertices; }
    const std::vector<Vec3>& normals() const { return m_normals; }
    const std::vector<Vec2>& uv() const { return m_uv; }
    /// Three indices per triangle; a face is front when its corners run clockwise as seen.
    const std::vector<uint32_t>& triangles() const { return m_triangles; }

    /// Replaces the positions (no allocation when the count is unchanged) and the bounds.
    void SetVertices(std::span<const Vec3> vertices);
    void SetNormals(std::span<const Vec3> normals);
    void SetUV(std::span<const Vec2> uv);
    void SetTriangles(std::span<const uint32_t> triangles);
    /// Area-weighted face normals averaged at each vertex.
    void RecalculateNormals();
    void RecalculateBounds();

    Vec3 boundsMin() const { return m_boundsMin; }
    Vec3 boundsMax() const { return m_boundsMax; }
    Vec3 boundsCenter() const { return (m_boundsMin + m_boundsMax) * 0.5f; }
    Vec3 boundsExtents() const { return (m_boundsMax - m_boundsMin) * 0.5f; }
    uint32_t version() const { return m_version; }

    /// A shared built-in shape: "cube" (1 unit), "sphere" (diameter 1), "capsule" and
    /// "cylinder" (height 2, diameter 1, along y), "plane" (10 x 10 on xz, facing up),
    /// "quad" (1 x 1 on xy, facing -z). nullptr for any other name.
    static std::shared_ptr<const Mesh> Builtin(std::string_view name);
    /// The built-in names, separated by ", " (for error messages).
    static const char* BuiltinNames();

    std::string name;
    /// Coarser copies of the same shape drawn at the medium and the low render quality, and
    /// the coarsest for what is only a few pixels wide (built-in round shapes); empty: this
    /// mesh at every quality. Not copied with the mesh.
    std::shared_ptr<const Mesh> standIns[3];
    static constexpr int kLeastDetail = 3;
    /// The mesh to draw at a detail level (0 the full mesh, 1 medium, 2 low, 3 the least).
    const Mesh& AtDetail(int level) const {
        const Mesh* m = level > 0 ? standIns[level - 1].get() : nullptr;
        return m ? *m : *this;
    }
    /// Renderer-owned slot of the GPU copy (0: none).
    mutable uint32_t gpuSlot = 0;

private:
    std::vector<Vec3> m_vertices;
    std::vector<Vec3> m_normals;
    std::vector<Vec2> m_uv;
    std::vector<uint32_t> m_triangles;
    Vec3 m_boundsMin;
    Vec3 m_boundsMax;
    uint32_t m_version = 1;
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace Engine
