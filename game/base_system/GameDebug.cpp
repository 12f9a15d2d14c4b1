#include "game/base_system/GameDebug.h"

#include <string>

#include "engine/core/Log.h"

namespace BaseSystem {

void GameDebug::Log(std::string_view o) { Engine::Log::Info(o); }
void GameDebug::LogWarning(std::string_view o) { Engine::Log::Warning(o); }
void GameDebug::LogError(std::string_view o) { Engine::Log::Error(o); }

void GameDebug::DetailsLog(std::string_view message, std::string_view filePath, std::string_view methodName, int line) {
    std::string text;
    text.append(filePath).append("\nMethod:").append(methodName).append("|Line:").append(std::to_string(line));
    text.append("|Message:").append(message);
    Engine::Log::Info(text);
}

}  // namespace BaseSystem
