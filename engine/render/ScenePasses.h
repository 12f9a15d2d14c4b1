#pragma once
// The 3D part of a frame for one camera: what it sees is gathered and sorted, then
// drawn in the renderer's pass order (render internals, GL-free header). Meshes are drawn
// instanced: one draw for each mesh, texture and draw state in a pass.
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/GlProgram.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/LitPrograms.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/StreamBuffer.h"

namespace Engine {

class Camera;
class Component;
class FrameTargets;
class GpuResources;
class Light;
class MeshRenderer;
class Texture;

class ScenePasses {
public:
    bool Create(std::string& error);
    /// Follows the shadow map size of the quality in force (0: no shadows).
    bool FollowQuality(std::string& error);
    /// Shadow pass, then opaque, transparent and effect passes of one camera into the
    /// scene target (which stays bound afterwards).
    void DrawCamera(Camera& camera, GpuResources& gpu, const FrameTargets& target, RenderStats& stats);

private:
    struct View {
        Mat4 viewProj;
        Vec3 position, forward;
        EffectView effect;
        float pixelsPerUnit;  // of the 3D image, at depth 1: its height over tan(half the field of view)
    };
    struct Item {
        enum class Kind { Mesh, Line, Sprite, Particles } kind;
        Component* component;  // valid during this frame only
        float depth;
        int first = 0, count = 0;  // effects: vertices; blended meshes: batch, 1 on its first item
        int sequence = 0;          // gathering order: equal depths keep it, so frames do not flicker
        int detail = 0;            // meshes: the stand-in drawn
    };

    void Gather(const Camera& camera, const View& view);
    void ShadowPass(const Camera& camera, const Light* light, GpuResources& gpu, RenderStats& stats);
    void SetLitFrameUniforms(const View& view, const Light* light);
    /// The lit instances of the opaque (grouped) and the blended meshes (in their order).
    void BatchMeshes();
    void DrawBatch(const InstanceBatcher::Batch& batch, const InstanceBuffer& instances, GpuResources& gpu);
    void DrawOpaque(GpuResources& gpu);
    void DrawTransparent(const View& view, GpuResources& gpu);
    void DrawEffects(const View& view, GpuResources& gpu);
    void BeginEffects(const View& view);
    void DrawEffectItem(const Item& item, GpuResources& gpu);

    LitPrograms m_lit;
    GlProgram m_depth, m_effect;
    int m_effectViewProj = -1, m_effectTexture = -1, m_effectCameraPos = -1, m_effectFog = -1, m_effectFogColor = -1;
    ShadowMap m_shadow;
    ShadowMap::Fit m_fit;
    bool m_shadowsOn = false;
    float m_shadowStrength = 0.0f;
    EffectGeometry m_geometry;
    StreamBuffer m_effectBuffer;
    InstanceBatcher m_opaqueBatches, m_blendedBatches, m_shadowBatches;
    InstanceBuffer m_opaqueInstances, m_blendedInstances, m_shadowInstances;
    std::vector<MeshRenderer*> m_casters;  // this frame only
    Vec3 m_eye;                            // where skies are drawn around
    RenderStats m_drawn;                   // draw calls and triangles of the camera being drawn
    std::vector<Item> m_opaque, m_transparent, m_effects;
};

}  // namespace Engine
