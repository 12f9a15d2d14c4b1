#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {
std::string& RootStorage() {
    static std::string root = [] {
        if (const char* env = std::getenv("CORPS_ASSETS_DIR"); env && *env) return std::string(env);
#ifdef CORPS_DEFAULT_ASSETS_DIR
        return std::string(CORPS_DEFAULT_ASSETS_DIR);
#else
        return std::string("assets");
#endif
    }();
    return root;
}
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
    return cache;
}
bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::filesystem::path p{std::string(path)};
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

const std::string& Resources::Root() { return RootStorage(); }
void Resources::SetRoot(std::string root) { RootStorage() = std::move(root); }

std::string Resources::FindFile(std::string_view path, std::initializer_list<const char*> extensions) {
    if (!IsSafeRelative(path)) return {};
    std::error_code ec;
    for (const char* ext : extensions) {
        std::filesystem::path full = std::filesystem::path(Root()) / (std::string(path) + ext);
        if (std::filesystem::is_regular_file(full, ec)) return full.string();
    }
    return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string file = FindFile(path, {"", ".txt", ".csv", ".json"});
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::map<std::type_index, Resources::Loader>& Resources::Loaders() {
    static std::map<std::type_index, Loader> loaders;
    return loaders;
}

std::shared_ptr<const void> Resources::LoadUntyped(std::type_index type, std::string_view path, std::string* error) {
    auto key = std::make_pair(type, std::string(path));
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto loader = Loaders().find(type);
    std::string err;
    std::shared_ptr<const void> asset;
    if (loader == Loaders().end()) err = "no loader for assets of this type ('" + std::string(path) + "')";
    else asset = loader->second(key.second, err);
    if (!asset) {
        if (err.empty()) err = "cannot load '" + std::string(path) + "'";
        if (error) *error = err;
        return nullptr;
    }
    cache.emplace(std::move(key), asset);
    return asset;
}

void Resources::UnloadAll() { Cache().clear(); }

}  // namespace Engine
