#pragma once
#include <string>

#include "engine/core/ProjectSettings.h"

namespace Engine {

class World;

/// Makes scene loads read assets/scenes/<name>.json.
void InstallSceneFiles(World& world);
/// Reads assets/project.json (build list, layer names, collision matrix, fixed step).
bool LoadProjectSettings(const std::string& path, ProjectSettings& out, std::string& error);

}  // namespace Engine
