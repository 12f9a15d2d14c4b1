#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace CorpsBattle {

/// The hull of the corps unit: a low eight-sided band of 16 vertices around the formation,
/// wider at the front than at the back. The one mesh is drawn (its band texture scrolls
/// along it), is the unit's convex collision body, and its object is the corps' collision
/// object that angry monsters aim at.
class CorpsUnitDebug final : public Engine::Component {
public:
    static constexpr int VERTEX_COUNT = 16;
    /// Height of the band, centred on the box centre.
    static constexpr float BAND_HEIGHT = 0.9f;
    /// Texture lengths per second that the band texture runs along the hull.
    static constexpr float SCROLL_SPEED = 0.5f;

    /// Rebuilds mesh and collider in place for a box of this size (x across, z along the
    /// unit; y unused) around center.
    void RemakeVertices(const Engine::Vec3& size, const Engine::Vec3& center);
    Engine::MeshCollider* GetMeshCollider() const { return m_meshColl.Get(); }
    /// Stops drawing the band; the collider stays.
    void HideOutline();
    /// The object of the latest hull created.
    static Engine::GameObject* GetColliderObject() { return m_corpsUnitObj.Get(); }

    const std::vector<Engine::Vec3>& vertices() const { return m_vertices; }
    const std::shared_ptr<Engine::Mesh>& mesh() const { return m_mesh; }
    int remakeCount() const { return m_remakeCount; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void setupNormals();

    std::vector<Engine::Vec3> m_vertices = std::vector<Engine::Vec3>(VERTEX_COUNT);
    std::shared_ptr<Engine::Mesh> m_mesh;
    int m_remakeCount = 0;
    std::shared_ptr<Engine::Material> m_material;
    Engine::Handle<Engine::MeshCollider> m_meshColl;
    static inline Engine::Handle<Engine::GameObject> m_corpsUnitObj;
};

}  // namespace CorpsBattle
