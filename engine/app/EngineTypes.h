#pragma once

namespace Engine {

/// Registers every engine component type with the field registry (idempotent).
void RegisterEngineTypes();
/// Registers the loaders of the engine's asset types (textures, materials, meshes) with Resources.
void RegisterAssetLoaders();

}  // namespace Engine
