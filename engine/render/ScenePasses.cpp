#include "engine/render/ScenePasses.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTargets.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlApi.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshInstances.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

namespace {
constexpr int kTextureUnit = 0;
constexpr int kShadowUnit = 1;
// Draw state bits of a batch's key.
constexpr uint32_t kDoubleSided = 1;
constexpr uint32_t kAdditive = 2;

float MaxScale(const Mat4& m) {
    return std::max({m.Column3(0).Length(), m.Column3(1).Length(), m.Column3(2).Length()});
}

void SetRgb(int location, const Color& c, float k = 1.0f) { glUniform3f(location, c.r * k, c.g * k, c.b * k); }
void SetFog(int fog, int fogColor) {
    glUniform3f(fog, RenderSettings::fogStart(), RenderSettings::fogEnd(), RenderSettings::fog() ? 1.0f : 0.0f);
    SetRgb(fogColor, RenderSettings::fogColor());
}
}  // namespace

bool ScenePasses::Create(std::string& error) {
    if (!m_lit.Build(RenderQuality::Current().shadowTaps, error) ||
        !m_depth.Build("depth", Shaders::kDepthVertex, Shaders::kDepthFragment, error) ||
        !m_effect.Build("effect", Shaders::kEffectVertex, Shaders::kEffectFragment, error) || !FollowQuality(error))
        return false;
    using namespace MeshInstances;
    m_opaqueInstances.Create(kLitFloats, kLitAttributes, kLitAttributeCount);
    m_blendedInstances.Create(kLitFloats, kLitAttributes, kLitAttributeCount);
    m_shadowInstances.Create(kDepthFloats, kDepthAttributes, kDepthAttributeCount);
    m_effectViewProj = m_effect.Uniform("u_viewProj");
    m_effectTexture = m_effect.Uniform("u_texture");
    m_effectCameraPos = m_effect.Uniform("u_cameraPos");
    m_effectFog = m_effect.Uniform("u_fog");
    m_effectFogColor = m_effect.Uniform("u_fogColor");
    const StreamBuffer::Attribute attributes[] = {
        {0, 3, offsetof(EffectVertex, x)}, {1, 2, offsetof(EffectVertex, u)}, {2, 4, offsetof(EffectVertex, r)}};
    m_effectBuffer.Create(sizeof(EffectVertex), attributes, 3);
    return true;
}

void ScenePasses::DrawCamera(Camera& camera, GpuResources& gpu, const FrameTargets& target, RenderStats& stats) {
    View view;
    const Transform& t = camera.transform();
    view.viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    view.position = t.position();
    view.forward = t.forward();
    view.effect = {view.position, t.right(), t.up(), view.forward};
    view.pixelsPerUnit = static_cast<float>(target.sceneHeight()) / std::tan(camera.m_fieldOfView * 0.5f * DEG2RAD);
    const Light* light = Light::main();

    Gather(camera, view);
    ShadowPass(camera, light, gpu, stats);

    target.BindScene();
    if (camera.clearFlags() == Camera::ClearFlags::SolidColor) {
        Color bg = camera.backgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags() == Camera::ClearFlags::DepthOnly) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    SetLitFrameUniforms(view, light);
    BatchMeshes();
    DrawOpaque(gpu);
    DrawTransparent(view, gpu);
    DrawEffects(view, gpu);
    stats.meshes += static_cast<int>(m_opaque.size());
    stats.drawCalls += m_drawn.drawCalls;
    stats.triangles += m_drawn.triangles;
    stats.effectDrawCalls += m_drawn.effectDrawCalls;
    m_drawn = {};
    stats.effects += static_cast<int>(m_effects.size());
}

void ScenePasses::Gather(const Camera& camera, const View& view) {
    const Frustum frustum(view.viewProj);
    m_casters.clear();
    m_opaque.clear();
    m_transparent.clear();
    m_effects.clear();
    m_geometry.Clear();
    auto depthOf = [&](const Vec3& p) { return Vec3::Dot(p - view.position, view.forward); };
    const RenderQuality& quality = RenderQuality::Current();
    MeshRenderer::all().ForEach([&](MeshRenderer& r) {
        if (!r.IsActiveAndEnabled() || !r.mesh()) return;
        const Mesh& mesh = *r.mesh();
        const Mat4& m = r.worldMatrix();
        Vec3 center = m.MultiplyPoint3x4(mesh.boundsCenter());
        float radius = mesh.boundsExtents().Length() * MaxScale(m);
        const Material& mat = r.drawMaterial();
        if (r.m_castShadows && !mat.IsTransparent() && !mat.sky) m_casters.push_back(&r);
        // A sky stands around the eye, so it is always in view.
        if (!mat.sky && !frustum.SphereVisible(center, radius)) return;
        const float depth = depthOf(center);
        // A sphere of radius r at depth d spans 2 r / d * pixelsPerUnit / 2 pixels.
        const bool small = depth > 0.0f && radius * view.pixelsPerUnit < quality.smallMeshPixels * depth;
        Item item{Item::Kind::Mesh, &r, depth};
        item.detail = small ? Mesh::kLeastDetail : quality.meshDetail;
        (mat.IsTransparent() ? m_transparent : m_opaque).push_back(item);
    });
    LineRenderer::all().ForEach([&](LineRenderer& l) {
        if (!l.IsActiveAndEnabled()) return;
        int first = m_geometry.count();
        int n = m_geometry.AppendLine(l, view.effect);
        if (n > 0) m_transparent.push_back({Item::Kind::Line, &l, depthOf(l.transform().position()), first, n});
    });
    SpriteRenderer::all().ForEach([&](SpriteRenderer& s) {
        if (!s.IsActiveAndEnabled()) return;
        int first = m_geometry.count();
        int n = m_geometry.AppendSprite(s, view.effect);
        m_effects.push_back({Item::Kind::Sprite, &s, depthOf(s.transform().position()), first, n});
    });
    ParticleSystem::all().ForEach([&](ParticleSystem& p) {
        if (!p.IsActiveAndEnabled() || p.particleCount() == 0) return;
        int first = m_geometry.count();
        int n = m_geometry.AppendParticles(p, view.effect);
        m_effects.push_back({Item::Kind::Particles, &p, depthOf(p.transform().position()), first, n});
    });
    (void)camera;
    // Opaque front to back (less overdraw); the blended ones back to front. Plain sorts
    // with the gathering order as tie-break: stable_sort would allocate every frame.
    for (auto* list : {&m_opaque, &m_transparent, &m_effects})
        for (size_t i = 0; i < list->size(); ++i) (*list)[i].sequence = static_cast<int>(i);
    std::sort(m_opaque.begin(), m_opaque.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.sequence < b.sequence;
    });
    auto farFirst = [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
    };
    std::sort(m_transparent.begin(), m_transparent.end(), farFirst);
    std::sort(m_effects.begin(), m_effects.end(), farFirst);
    m_effectBuffer.Upload(m_geometry.vertices().data(), m_geometry.vertices().size() * sizeof(EffectVertex));
}

bool ScenePasses::FollowQuality(std::string& error) {
    const int taps = RenderQuality::Current().shadowTaps;
    if (taps != m_lit.shadowTaps() && !m_lit.Build(taps, error)) return false;
    const int size = RenderQuality::Current().shadowMapSize;
    if (size == m_shadow.size()) return true;
    return size <= 0 || m_shadow.Create(size, error);
}

void ScenePasses::ShadowPass(const Camera& camera, const Light* light, GpuResources& gpu, RenderStats& stats) {
    m_shadowsOn = m_shadow.size() > 0 && light && light->m_shadows && light->m_shadowStrength > 0.0f &&
                  RenderSettings::shadowDistance() > 0.0f;
    m_shadowStrength = m_shadowsOn ? Clamp01(light->m_shadowStrength) : 0.0f;
    if (!m_shadowsOn) return;
    m_fit = ShadowMap::FitToCamera(camera, light->direction(), RenderSettings::shadowDistance(), m_shadow.size());
    m_shadow.Begin();
    // Open meshes (bands, planes) must cast from either side.
    glDisable(GL_CULL_FACE);
    m_depth.Use();
    const RenderQuality& quality = RenderQuality::Current();
    m_shadowBatches.Begin(MeshInstances::kDepthFloats, InstanceBatcher::Order::Grouped);
    for (MeshRenderer* r : m_casters) {
        const Mesh& mesh = r->mesh()->AtDetail(quality.shadowMeshDetail);
        const Mat4& m = r->worldMatrix();
        const float radius = mesh.boundsExtents().Length() * MaxScale(m);
        if (radius < quality.minShadowRadius || !m_fit.SphereInside(m.MultiplyPoint3x4(mesh.boundsCenter()), radius))
            continue;
        MeshInstances::WriteDepth(m_shadowBatches.Add({&mesh}), m_fit.viewProj, m);
    }
    m_shadowBatches.End();
    m_shadowInstances.Upload(m_shadowBatches.data().data(), m_shadowBatches.instanceCount());
    for (const InstanceBatcher::Batch& b : m_shadowBatches.batches()) {
        const GpuResources::GpuMesh* g = gpu.MeshBuffers(*b.key.mesh);
        if (!g) continue;
        glBindVertexArray(g->vao);
        m_shadowInstances.Attach(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
        stats.shadowCasters += b.count;
        ++stats.drawCalls;
        stats.triangles += g->indexCount / 3 * b.count;
        stats.shadowTriangles += g->indexCount / 3 * b.count;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ScenePasses::SetLitFrameUniforms(const View& view, const Light* light) {
    const Vec3 dir = light ? light->direction() : Vec3{0.3f, -1.0f, 0.5f}.Normalized();
    const float normalBias = light ? light->m_shadowNormalBias * std::max(1.0f, m_fit.radius / 20.0f) : 0.0f;
    const float texel = 1.0f / static_cast<float>(std::max(1, m_shadow.size()));
    const float distance = RenderSettings::shadowDistance();
    m_lit.ForEach([&](const LitPrograms::Uniforms& u) {
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, view.viewProj.m);
        glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, m_fit.viewProj.m);
        glUniform1i(u.texture, kTextureUnit);
        glUniform1i(u.shadowMap, kShadowUnit);
        glUniform3f(u.lightDir, dir.x, dir.y, dir.z);
        if (light)
            SetRgb(u.lightColor, light->m_color, light->m_intensity);
        else
            glUniform3f(u.lightColor, 0.0f, 0.0f, 0.0f);
        SetRgb(u.ambientSky, RenderSettings::ambientSkyColor());
        SetRgb(u.ambientGround, RenderSettings::ambientGroundColor());
        glUniform1f(u.normalBias, normalBias);
        glUniform2f(u.shadowTexel, texel, texel);
        glUniform2f(u.shadowFade, distance * 0.85f, distance);
        glUniform3f(u.cameraPos, view.position.x, view.position.y, view.position.z);
        SetFog(u.fog, u.fogColor);
    });
    m_eye = view.position;
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, m_shadow.depthTexture());
    glBindSampler(kShadowUnit, 0);
}

void ScenePasses::BatchMeshes() {
    const float shadowStrength = m_shadowsOn ? m_shadowStrength : 0.0f;
    auto keyOf = [&](MeshRenderer& r, int detail) {
        const Material& mat = r.drawMaterial();
        return InstanceBatcher::Key{&r.mesh()->AtDetail(detail), mat.texture.get(),
                                    (mat.doubleSided ? kDoubleSided : 0u) | (mat.additive ? kAdditive : 0u)};
    };
    m_opaqueBatches.Begin(MeshInstances::kLitFloats, InstanceBatcher::Order::Grouped);
    for (const Item& item : m_opaque) {
        auto& r = static_cast<MeshRenderer&>(*item.component);
        MeshInstances::WriteLit(m_opaqueBatches.Add(keyOf(r, item.detail)), r, m_eye, shadowStrength);
    }
    m_opaqueBatches.End();
    m_opaqueInstances.Upload(m_opaqueBatches.data().data(), m_opaqueBatches.instanceCount());
    // Blended meshes next to each other in the back-to-front order share a draw; a line
    // between them ends the run.
    m_blendedBatches.Begin(MeshInstances::kLitFloats, InstanceBatcher::Order::Runs);
    for (Item& item : m_transparent) {
        if (item.kind != Item::Kind::Mesh) {
            m_blendedBatches.Break();
            continue;
        }
        auto& r = static_cast<MeshRenderer&>(*item.component);
        const size_t before = m_blendedBatches.batches().size();
        MeshInstances::WriteLit(m_blendedBatches.Add(keyOf(r, item.detail)), r, m_eye, shadowStrength);
        item.first = static_cast<int>(m_blendedBatches.batches().size()) - 1;
        item.count = m_blendedBatches.batches().size() > before ? 1 : 0;
    }
    m_blendedBatches.End();
    m_blendedInstances.Upload(m_blendedBatches.data().data(), m_blendedBatches.instanceCount());
}

void ScenePasses::DrawBatch(const InstanceBatcher::Batch& b, const InstanceBuffer& instances, GpuResources& gpu) {
    const GpuResources::GpuMesh* g = gpu.MeshBuffers(*b.key.mesh);
    if (!g) return;
    // Plain colours are drawn by the variant that samples no texture.
    m_lit.Use(b.key.texture != nullptr);
    if (b.key.texture) gpu.BindTexture(kTextureUnit, b.key.texture, GpuResources::Use::Surface);
    if (b.key.flags & kDoubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glBindVertexArray(g->vao);
    instances.Attach(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    ++m_drawn.drawCalls;
    m_drawn.triangles += g->indexCount / 3 * b.count;
}

void ScenePasses::DrawOpaque(GpuResources& gpu) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);  // front faces run clockwise in the left-handed world
    glCullFace(GL_BACK);
    for (const InstanceBatcher::Batch& b : m_opaqueBatches.batches()) DrawBatch(b, m_opaqueInstances, gpu);
    glBindVertexArray(0);
}

void ScenePasses::DrawTransparent(const View& view, GpuResources& gpu) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The lit programs keep their frame uniforms while the effects draw in between.
    bool litBound = true;
    for (const Item& item : m_transparent) {
        if (item.kind == Item::Kind::Mesh) {
            if (item.count == 0) continue;  // drawn with the run its batch starts at
            litBound = true;
            const InstanceBatcher::Batch& b = m_blendedBatches.batches()[static_cast<size_t>(item.first)];
            if (b.key.flags & kAdditive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            DrawBatch(b, m_blendedInstances, gpu);
        } else {
            if (litBound) BeginEffects(view);
            litBound = false;
            DrawEffectItem(item, gpu);
        }
    }
    glBindVertexArray(0);
}

void ScenePasses::BeginEffects(const View& view) {
    m_effect.Use();
    m_lit.Forget();
    glUniformMatrix4fv(m_effectViewProj, 1, GL_FALSE, view.viewProj.m);
    glUniform1i(m_effectTexture, kTextureUnit);
    glUniform3f(m_effectCameraPos, view.position.x, view.position.y, view.position.z);
    SetFog(m_effectFog, m_effectFogColor);
    glDisable(GL_CULL_FACE);
    m_effectBuffer.Bind();
}

void ScenePasses::DrawEffectItem(const Item& item, GpuResources& gpu) {
    bool additive = false;
    if (item.kind == Item::Kind::Line) {
        const Material& mat = static_cast<LineRenderer&>(*item.component).drawMaterial();
        additive = mat.additive;
        gpu.BindTexture(kTextureUnit, mat.texture.get(), GpuResources::Use::Surface);
    } else if (item.kind == Item::Kind::Sprite) {
        auto& s = static_cast<SpriteRenderer&>(*item.component);
        additive = s.m_additive;
        gpu.BindTexture(kTextureUnit, s.drawTexture(), GpuResources::Use::Flat);
    } else {
        auto& p = static_cast<ParticleSystem&>(*item.component);
        additive = p.m_additive;
        gpu.BindTexture(kTextureUnit, p.m_texture ? p.m_texture.get() : &gpu.softDot(), GpuResources::Use::Flat);
    }
    if (additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_effectBuffer.DrawTriangles(item.first, item.count);
    ++m_drawn.effectDrawCalls;
}

void ScenePasses::DrawEffects(const View& view, GpuResources& gpu) {
    if (m_effects.empty()) return;
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    BeginEffects(view);
    for (const Item& item : m_effects) DrawEffectItem(item, gpu);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace Engine
