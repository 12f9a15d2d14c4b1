#pragma once
#include "engine/render/LiveList.h"
#include "engine/render/MaterialRenderer.h"
#include "engine/render/Mesh.h"

namespace Engine {

/// Draws a mesh (a built-in shape by name in data, or a run-time mesh set in code) with
/// a material, lit by the main light and casting and receiving its shadows.
class MeshRenderer final : public MaterialRenderer {
public:
    static void Describe(TypeInfo& t);
    void OnEnable() override;
    void OnDisable() override;
    static const LiveList<MeshRenderer>& all();

    const MeshRef& mesh() const { return m_mesh; }
    /// A run-time mesh stays shared with its maker, who may rebuild it in place.
    void SetMesh(MeshRef mesh) { m_mesh = std::move(mesh); }

    MeshRef m_mesh;
    bool m_castShadows = true;
    bool m_receiveShadows = true;
};

}  // namespace Engine
