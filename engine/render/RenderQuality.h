#pragma once
// How much the renderer spends on a frame: the shadow map's size, multisampling, the
// scale of the 3D image against the screen and the share of particles effects emit.
// High is the full look; Low fits a software renderer or a weak phone GPU.
#include <string_view>

namespace Engine {

struct RenderQuality {
    enum class Level { Low, Medium, High };

    Level level = Level::High;
    int shadowMapSize = 2048;      // texels a side; 0 draws no shadows
    int samples = 4;               // multisampling of the 3D image; 0: none
    float renderScale = 1.0f;      // the 3D image's size against the screen, (0, 1]
    float effectsDensity = 1.0f;   // share of the particles that effects emit, (0, 1]
    int shadowTaps = 4;            // a shadow's softness: n x n taps of the shadow map
    int meshDetail = 0;            // which stand-in of a round mesh is drawn: 0 the full one, 1, 2 coarser
    int shadowMeshDetail = 0;      // the stand-in a round mesh casts its shadow with (up to Mesh::kLeastDetail)
    float minShadowRadius = 0.0f;  // meshes with a smaller bounding radius cast no shadow (eyes, buttons)
    float smallMeshPixels = 0.0f;  // meshes less wide in the 3D image are drawn at Mesh::kLeastDetail; 0: none

    /// The settings of a level.
    static RenderQuality ForLevel(Level level);
    /// "low", "medium" or "high"; false for anything else.
    static bool ParseLevel(std::string_view name, Level& out);
    static const char* Name(Level level);

    /// The settings in force, read by the parts of the renderer that follow them.
    static const RenderQuality& Current();
    static void SetCurrent(const RenderQuality& quality);
};

}  // namespace Engine
