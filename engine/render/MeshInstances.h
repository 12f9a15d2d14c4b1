#pragma once
// What the lit and the depth pass's vertex shaders read per instance, and how a mesh
// renderer's draw becomes those floats (render internals, GL-free header).
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/InstanceBuffer.h"

namespace Engine {

class MeshRenderer;

namespace MeshInstances {

/// Lit pass: model matrix (16), normal matrix (9), colour (4), texture transform (4),
/// unlit and shadow strength (2).
constexpr int kLitFloats = 35;
extern const InstanceBuffer::Attribute kLitAttributes[];
extern const int kLitAttributeCount;
/// Depth pass: the light's view-projection times the model matrix (16).
constexpr int kDepthFloats = 16;
extern const InstanceBuffer::Attribute kDepthAttributes[];
extern const int kDepthAttributeCount;

/// Writes kLitFloats for one renderer. A sky's matrix is moved to the eye; shadowStrength
/// goes to renderers that receive shadows.
void WriteLit(float* out, MeshRenderer& renderer, const Vec3& eye, float shadowStrength);
/// Writes kDepthFloats: lightViewProj * model.
void WriteDepth(float* out, const Mat4& lightViewProj, const Mat4& model);

}  // namespace MeshInstances
}  // namespace Engine
