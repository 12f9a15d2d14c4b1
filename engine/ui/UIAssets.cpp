#include "engine/ui/UIAssets.h"

#include "engine/core/Resources.h"
#include "engine/render/ImageFiles.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

namespace Engine {

TextureRef LoadPngTexture(const std::string& assetPath, std::string& error) {
    std::string file = Resources::FindFile(assetPath, {"", ".png"});
    if (file.empty()) {
        error = "no image '" + assetPath + "' in the assets";
        return nullptr;
    }
    // Decoding is the renderer's: one image reader for every texture.
    std::string reason;
    TextureRef texture = LoadTextureFile(file, reason);
    if (!texture) error = "'" + assetPath + "' is not a readable image: " + reason;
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
