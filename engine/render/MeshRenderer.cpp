#include "engine/render/MeshRenderer.h"

#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {
LiveList<MeshRenderer>& List() {
    static LiveList<MeshRenderer> list;
    return list;
}
}  // namespace

void MeshRenderer::Describe(TypeInfo& t) {
    MaterialRenderer::Describe(t);
    t.Field("m_mesh", &MeshRenderer::m_mesh)
        .Field("m_castShadows", &MeshRenderer::m_castShadows)
        .Field("m_receiveShadows", &MeshRenderer::m_receiveShadows);
}

void MeshRenderer::OnEnable() { List().Add(this); }
void MeshRenderer::OnDisable() { List().Remove(this); }
const LiveList<MeshRenderer>& MeshRenderer::all() { return List(); }

}  // namespace Engine
