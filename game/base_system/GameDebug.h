#pragma once
#include <string_view>

namespace BaseSystem {

/// Forwarders to the engine's development log.
class GameDebug {
public:
    static void Log(std::string_view o);
    static void LogWarning(std::string_view o);
    static void LogError(std::string_view o);
    /// One information line "{file}\nMethod:{method}|Line:{line}|Message:{message}".
    static void DetailsLog(std::string_view message = {}, std::string_view filePath = {},
                           std::string_view methodName = {}, int line = 0);
};

}  // namespace BaseSystem
