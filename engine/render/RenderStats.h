#pragma once

namespace Engine {

/// What the renderer drew in its last frame.
struct RenderStats {
    int cameras = 0;
    int meshes = 0;  // opaque meshes seen by the cameras
    int shadowCasters = 0;
    int effects = 0;  // sprites and particle systems
    int uiQuads = 0;
    int uiDrawCalls = 0;
    int effectDrawCalls = 0;  // of lines, sprites and particles
    int drawCalls = 0;        // of meshes, in every pass
    int triangles = 0;        // of meshes, in every pass
    int shadowTriangles = 0;  // the shadow pass's share of triangles
};

}  // namespace Engine
