#pragma once

namespace Engine {

/// What the renderer drew in its last frame.
struct RenderStats {
    int cameras = 0;
    int meshes = 0;  // opaque meshes seen by the cameras
    int shadowCasters = 0;
    int effects = 0;  // sprites and particle systems
    int uiQuads = 0;
};

}  // namespace Engine
