#include "engine/render/LitPrograms.h"

#include <string_view>

namespace Engine {

namespace {
/// The source with these lines put after its #version line.
std::string WithDefines(std::string_view source, const std::string& defines) {
    const size_t line = source.find('\n') + 1;
    std::string out(source.substr(0, line));
    out += defines;
    out += source.substr(line);
    return out;
}
}  // namespace

bool LitPrograms::Build(int shadowTaps, std::string& error) {
    m_taps = 0;
    m_bound = -1;
    const std::string taps = "#define SHADOW_TAPS " + std::to_string(shadowTaps < 1 ? 1 : shadowTaps) + "\n";
    for (int i = 0; i < 2; ++i) {
        const std::string fragment = WithDefines(Shaders::kLitFragment, taps + (i == 1 ? "#define TEXTURED\n" : ""));
        GlProgram& p = m_programs[i];
        if (!p.Build(i == 1 ? "lit textured" : "lit", Shaders::kLitVertex, fragment.c_str(), error)) return false;
        m_uniforms[i] = {p.Uniform("u_viewProj"),    p.Uniform("u_lightViewProj"), p.Uniform("u_normalBias"),
                         p.Uniform("u_texture"),     p.Uniform("u_shadowMap"),     p.Uniform("u_lightDir"),
                         p.Uniform("u_lightColor"),  p.Uniform("u_ambientSky"),    p.Uniform("u_ambientGround"),
                         p.Uniform("u_shadowTexel"), p.Uniform("u_shadowFade"),    p.Uniform("u_cameraPos"),
                         p.Uniform("u_fog"),         p.Uniform("u_fogColor")};
    }
    m_taps = shadowTaps;
    return true;
}

void LitPrograms::Use(bool textured) {
    const int variant = textured ? 1 : 0;
    if (m_bound == variant) return;
    m_programs[variant].Use();
    m_bound = variant;
}

}  // namespace Engine
