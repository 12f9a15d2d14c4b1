#pragma once
#include <string>
#include <string_view>

#include "engine/core/Data.h"

namespace Engine {

/// Parses JSON text into a Data tree. On failure returns false and sets error to the
/// parser's message (with its byte position).
bool ParseJson(std::string_view text, Data& out, std::string& error);
/// Reads and parses a JSON file of the assets folder (path relative to it, ".json" optional).
bool LoadJsonAsset(std::string_view path, Data& out, std::string& error);

}  // namespace Engine
