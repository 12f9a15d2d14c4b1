#include "engine/render/MeshInstances.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"

namespace Engine::MeshInstances {

// Locations as the shaders declare them; a matrix takes one location per column.
const InstanceBuffer::Attribute kLitAttributes[] = {{3, 4, 0},  {4, 4, 4},  {5, 4, 8},   {6, 4, 12},  {7, 3, 16},
                                                    {8, 3, 19}, {9, 3, 22}, {10, 4, 25}, {11, 4, 29}, {12, 2, 33}};
const int kLitAttributeCount = 10;
const InstanceBuffer::Attribute kDepthAttributes[] = {{3, 4, 0}, {4, 4, 4}, {5, 4, 8}, {6, 4, 12}};
const int kDepthAttributeCount = 4;

namespace {
/// Inverse transpose of the upper 3 x 3: turns normals correctly under non-uniform scale.
void NormalMatrix(const Mat4& m, float out[9]) {
    float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
    float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
    float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    float s = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Column-major cofactor matrix / det is the inverse transpose.
    out[0] = A * s, out[1] = -(b * i - c * h) * s, out[2] = (b * f - c * e) * s;
    out[3] = B * s, out[4] = (a * i - c * g) * s, out[5] = -(a * f - c * d) * s;
    out[6] = C * s, out[7] = -(a * h - b * g) * s, out[8] = (a * e - b * d) * s;
}
}  // namespace

void WriteLit(float* out, MeshRenderer& r, const Vec3& eye, float shadowStrength) {
    const Material& mat = r.drawMaterial();
    Mat4 m = r.worldMatrix();
    if (mat.sky) {
        m.m[12] = eye.x;
        m.m[13] = eye.y;
        m.m[14] = eye.z;
    }
    std::copy_n(m.m, 16, out);
    NormalMatrix(m, out + 16);
    const Color c = r.drawColor();
    const Vec2 offset = r.drawTextureOffset();
    const float rest[10] = {c.r,
                            c.g,
                            c.b,
                            c.a,
                            mat.mainTextureScale.x,
                            mat.mainTextureScale.y,
                            offset.x,
                            offset.y,
                            mat.sky     ? 2.0f
                            : mat.unlit ? 1.0f
                                        : 0.0f,
                            r.m_receiveShadows ? shadowStrength : 0.0f};
    std::copy_n(rest, 10, out + 25);
}

void WriteDepth(float* out, const Mat4& lightViewProj, const Mat4& model) {
    const Mat4 mvp = lightViewProj * model;
    std::copy_n(mvp.m, 16, out);
}

}  // namespace Engine::MeshInstances
