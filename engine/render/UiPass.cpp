#include "engine/render/UiPass.h"

#include "engine/render/GlApi.h"
#include "engine/render/GpuResources.h"
#include "engine/render/UIDrawList.h"

namespace Engine {

bool UiPass::Create(std::string& error) {
    if (!m_program.Build("ui", Shaders::kUiVertex, Shaders::kUiFragment, error)) return false;
    m_uScreen = m_program.Uniform("u_screenSize");
    m_uTexture = m_program.Uniform("u_texture");
    const StreamBuffer::Attribute attributes[] = {{0, 2, offsetof(Vertex, x)},
                                                  {1, 2, offsetof(Vertex, u)},
                                                  {2, 4, offsetof(Vertex, r)},
                                                  {3, 1, offsetof(Vertex, mode)}};
    m_buffer.Create(sizeof(Vertex), attributes, 4);
    return true;
}

int UiPass::Draw(const UIDrawList& list, GpuResources& gpu, int screenWidth, int screenHeight) {
    if (list.quads.empty()) return 0;
    m_vertices.clear();
    m_batches.clear();
    for (const UIQuad& q : list.quads) {
        const Texture* tex = q.texture;
        // A plain quad ignores the texture, so it joins whatever batch is open, and a batch
        // of plain quads takes the next texture: the painter's order stays, the draws shrink.
        if (m_batches.empty() || (tex && m_batches.back().texture && m_batches.back().texture != tex))
            m_batches.push_back({tex, static_cast<int>(m_vertices.size()), 0});
        else if (tex)
            m_batches.back().texture = tex;
        const RectF& uv = q.uv;
        const Vec2 uvs[4] = {
            {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
        const float mode = !tex ? kPlain : q.alphaOnlyTexture ? kAlphaOnly : kTextured;
        for (int k : {0, 1, 2, 0, 2, 3})
            m_vertices.push_back(
                {q.corners[k].x, q.corners[k].y, uvs[k].x, uvs[k].y, q.color.r, q.color.g, q.color.b, q.color.a, mode});
        m_batches.back().count += 6;
    }
    m_buffer.Upload(m_vertices.data(), m_vertices.size() * sizeof(Vertex));

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program.Use();
    glUniform2f(m_uScreen, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glUniform1i(m_uTexture, 0);
    m_buffer.Bind();
    for (const Batch& b : m_batches) {
        gpu.BindTexture(0, b.texture, GpuResources::Use::Flat);
        m_buffer.DrawTriangles(b.first, b.count);
    }
    glBindVertexArray(0);
    return static_cast<int>(m_batches.size());
}

}  // namespace Engine
