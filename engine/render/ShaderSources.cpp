// The renderer's GLSL ES 3.00 shaders. World space is left-handed; the light direction
// is the way the light travels.
#include "engine/render/GlProgram.h"

namespace Engine::Shaders {

const char* const kLitVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
// Per instance (see LitInstance): the model matrix, the inverse transpose of its 3 x 3
// for the normals, the colour, the texture transform, then unlit and shadow strength.
layout(location = 3) in mat4 a_model;
layout(location = 7) in mat3 a_normalMatrix;
layout(location = 10) in vec4 a_color;
layout(location = 11) in vec4 a_uvTransform;
layout(location = 12) in vec2 a_surface;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform float u_normalBias;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_shadowPos;
flat out vec4 v_color;
flat out vec2 v_surface;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    vec3 n = normalize(a_normalMatrix * a_normal);
    v_worldPos = world.xyz;
    v_normal = n;
    v_uv = a_uv * a_uvTransform.xy + a_uvTransform.zw;
    v_color = a_color;
    v_surface = a_surface;
    // Looking the shadow up a little off the surface keeps it from shadowing itself.
    v_shadowPos = u_lightViewProj * vec4(world.xyz + n * u_normalBias, 1.0);
    gl_Position = u_viewProj * world;
}
)";

// Built with SHADOW_TAPS defined, and TEXTURED for surfaces with a texture (see LitPrograms).
const char* const kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_shadowPos;
flat in vec4 v_color;
flat in vec2 v_surface;  // unlit, shadow strength
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec2 u_shadowTexel;
uniform vec2 u_shadowFade;
uniform vec3 u_cameraPos;
uniform vec3 u_fog;
uniform vec3 u_fogColor;
out vec4 o_color;

float ShadowLight() {
    vec3 p = v_shadowPos.xyz / v_shadowPos.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    // n x n taps of the hardware 2 x 2 comparison (n = 4 at full quality: a soft edge of
    // about four texels). n is a constant of the program, so the loops unroll.
    float sum = 0.0;
    const float middle = float(SHADOW_TAPS - 1) * 0.5;
    for (int x = 0; x < SHADOW_TAPS; ++x)
        for (int y = 0; y < SHADOW_TAPS; ++y)
            sum += texture(u_shadowMap, vec3(p.xy + (vec2(x, y) - middle) * u_shadowTexel, p.z));
    return sum / float(SHADOW_TAPS * SHADOW_TAPS);
}

vec3 Fog(vec3 rgb, float dist) {
    if (u_fog.z < 0.5) return rgb;
    float f = clamp((dist - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    return mix(rgb, u_fogColor, f);
}

void main() {
#ifdef TEXTURED
    vec4 albedo = v_color * texture(u_texture, v_uv);
#else
    vec4 albedo = v_color;  // what a white texture would give, without sampling it
#endif
    float dist = distance(u_cameraPos, v_worldPos);
    float unlit = v_surface.x;
    float shadowStrength = v_surface.y;
    // 1: unlit; 2: a sky, beyond the fog.
    if (unlit > 0.5) {
        o_color = vec4(unlit > 1.5 ? albedo.rgb : Fog(albedo.rgb, dist), albedo.a);
        return;
    }
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -u_lightDir), 0.0);
    float shadow = 1.0;
    if (shadowStrength > 0.0 && ndl > 0.0) {
        float fade = clamp((dist - u_shadowFade.x) / max(u_shadowFade.y - u_shadowFade.x, 0.001), 0.0, 1.0);
        shadow = 1.0 - shadowStrength * (1.0 - fade) * (1.0 - ShadowLight());
    }
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    vec3 rgb = albedo.rgb * (ambient + u_lightColor * ndl * shadow);
    vec3 h = normalize(normalize(u_cameraPos - v_worldPos) - u_lightDir);
    rgb += u_lightColor * (0.12 * pow(max(dot(n, h), 0.0), 24.0) * shadow);
    o_color = vec4(Fog(rgb, dist), albedo.a);
}
)";

const char* const kDepthVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 3) in mat4 a_lightModelViewProj;  // per instance
void main() { gl_Position = a_lightModelViewProj * vec4(a_position, 1.0); }
)";

const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* const kEffectVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_worldPos;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_worldPos = a_position;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const kEffectFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
uniform sampler2D u_texture;
uniform vec3 u_cameraPos;
uniform vec3 u_fog;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
    vec4 c = v_color * texture(u_texture, v_uv);
    if (u_fog.z > 0.5) {
        float f = clamp((distance(u_cameraPos, v_worldPos) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
        c.rgb = mix(c.rgb, u_fogColor, f);
    }
    o_color = c;
}
)";

const char* const kUiVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_mode;  // 0 colour x texture, 1 the texture's alpha only, 2 colour alone
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
flat out float v_mode;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_mode = a_mode;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
flat in float v_mode;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = v_mode > 1.5 ? v_color : v_mode > 0.5 ? vec4(v_color.rgb, v_color.a * t.a) : v_color * t;
}
)";

}  // namespace Engine::Shaders
