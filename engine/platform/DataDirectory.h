#pragma once
// Where the game keeps what it writes: the save file, analytics.
#include <string>

namespace Engine {

/// The environment variable that moves the persistent data directory (tests use it).
inline constexpr const char* DATA_DIR_ENV = "CORPS_DATA_DIR";

/// The persistent data directory: `configured` when set, else $CORPS_DATA_DIR, else the
/// platform's per-user folder for the game. Created when missing. The path is absolute
/// and has no trailing separator (file names are appended as "/name"). False with one
/// line in error when there is none or it cannot be made.
bool ResolveDataDirectory(const std::string& configured, std::string& path, std::string& error);

}  // namespace Engine
