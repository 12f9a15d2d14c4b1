#pragma once
// The lit surface shader in the variants a frame draws with: with and without a texture
// to sample (most of a battle's meshes are plain colours), for the shadow taps of the
// quality in force (render internals, GL-free header).
#include <string>

#include "engine/render/GlProgram.h"

namespace Engine {

class LitPrograms {
public:
    struct Uniforms {
        int viewProj, lightViewProj, normalBias, texture, shadowMap, lightDir, lightColor, ambientSky, ambientGround;
        int shadowTexel, shadowFade, cameraPos, fog, fogColor;
    };

    /// (Re)builds the variants for n x n shadow taps; false with the driver's log in error.
    bool Build(int shadowTaps, std::string& error);
    int shadowTaps() const { return m_taps; }
    /// Binds the variant for a surface with or without a texture (no GL call when it is bound).
    void Use(bool textured);
    /// Another program was bound since the last Use.
    void Forget() { m_bound = -1; }
    /// Calls f(uniforms) with each variant bound in turn, to set the frame's uniforms of both
    /// (whatever other passes bound since the last frame).
    template <class F>
    void ForEach(F&& f) {
        Forget();
        for (int i = 0; i < 2; ++i) {
            Use(i == 1);
            f(m_uniforms[i]);
        }
    }

private:
    GlProgram m_programs[2];  // plain, textured
    Uniforms m_uniforms[2] = {};
    int m_taps = 0;
    int m_bound = -1;
};

}  // namespace Engine
