#include "engine/ui/UIAssets.h"

#include <stb/stb_image.h>

#include <cstring>

#include "engine/core/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

namespace Engine {

TextureRef LoadPngTexture(const std::string& assetPath, std::string& error) {
    std::string file = Resources::FindFile(assetPath, {"", ".png"});
    if (file.empty()) {
        error = "no image '" + assetPath + "' in the assets";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "'" + assetPath + "' is not a readable image: " + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h);
    std::vector<uint8_t>& px = texture->MutablePixels();
    const size_t row = static_cast<size_t>(w) * 4;
    // Image files list the top row first; textures keep the bottom row first.
    for (int y = 0; y < h; ++y) std::memcpy(px.data() + static_cast<size_t>(h - 1 - y) * row, data + y * row, row);
    stbi_image_free(data);
    return texture;
}

void RegisterUIAssetLoaders() {
    Resources::RegisterLoader<Sprite>([](const std::string& path, std::string& error) -> std::shared_ptr<const Sprite> {
        TextureRef texture = LoadPngTexture(path, error);
        return texture ? Sprite::FromTexture(std::move(texture)) : nullptr;
    });
    Resources::RegisterLoader<Font>([](const std::string& path, std::string& error) -> std::shared_ptr<const Font> {
        // The shipped fonts are already loaded for texts that name none: share them.
        if (path == Font::kDefaultPath) return Font::Default();
        if (path == Font::kJapanesePath && !Font::Fallbacks().empty()) return Font::Fallbacks().front();
        std::string file = Resources::FindFile(path, {"", ".ttf"});
        if (file.empty()) {
            error = "no font '" + path + "' in the assets";
            return nullptr;
        }
        return Font::LoadFile(file, error);
    });
}

}  // namespace Engine
