#pragma once
// Draws the UI's quads over the frame in one pass, batched while the texture stays the
// same; plain quads join any batch (render internals, GL-free header).
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/StreamBuffer.h"

namespace Engine {

struct UIDrawList;
class GpuResources;
class Texture;

class UiPass {
public:
    bool Create(std::string& error);
    /// Draws the quads in their order; returns the draw calls made.
    int Draw(const UIDrawList& list, GpuResources& gpu, int screenWidth, int screenHeight);

private:
    // How a vertex's quad uses the texture, as the UI shader reads it.
    static constexpr float kTextured = 0.0f, kAlphaOnly = 1.0f, kPlain = 2.0f;
    struct Vertex {
        float x, y, u, v, r, g, b, a, mode;
    };
    struct Batch {
        const Texture* texture;
        int first, count;
    };
    GlProgram m_program;
    StreamBuffer m_buffer;
    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches;
    int m_uScreen = -1, m_uTexture = -1;
};

}  // namespace Engine
