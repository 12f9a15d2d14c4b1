#include "engine/render/RenderQuality.h"

#include "engine/render/Mesh.h"

namespace Engine {

namespace {
RenderQuality g_current{};
}  // namespace

const RenderQuality& RenderQuality::Current() { return g_current; }
void RenderQuality::SetCurrent(const RenderQuality& quality) { g_current = quality; }

RenderQuality RenderQuality::ForLevel(Level level) {
    RenderQuality q;
    q.level = level;
    switch (level) {
        case Level::High:
            break;
        case Level::Medium:
            q.shadowMapSize = 1024;
            q.samples = 2;
            q.renderScale = 0.75f;
            q.effectsDensity = 0.75f;
            q.meshDetail = 1;
            q.shadowMeshDetail = 1;
            q.shadowTaps = 3;
            q.minShadowRadius = 0.12f;
            break;
        case Level::Low:
            q.shadowMapSize = 512;
            q.samples = 0;
            q.renderScale = 0.5f;
            q.effectsDensity = 0.5f;
            q.meshDetail = 2;
            // In a 512 map a character's part is a few texels wide: the coarsest shape
            // throws the same shadow.
            q.shadowMeshDetail = Mesh::kLeastDetail;
            // One tap of the hardware 2 x 2 comparison: shadow edges a little harder, at a
            // quarter of the lookups.
            q.shadowTaps = 1;
            q.minShadowRadius = 0.35f;
            // Eyes, fists and boots a few pixels wide cost a block of shading per triangle.
            q.smallMeshPixels = 10.0f;
            break;
    }
    return q;
}

bool RenderQuality::ParseLevel(std::string_view name, Level& out) {
    if (name == "low")
        out = Level::Low;
    else if (name == "medium")
        out = Level::Medium;
    else if (name == "high")
        out = Level::High;
    else
        return false;
    return true;
}

const char* RenderQuality::Name(Level level) {
    switch (level) {
        case Level::Low:
            return "low";
        case Level::Medium:
            return "medium";
        case Level::High:
            return "high";
    }
    return "high";
}

}  // namespace Engine
