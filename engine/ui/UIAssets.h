#pragma once
// Asset loaders of the UI: sprites from PNG files and fonts from TrueType files.
#include <string>

#include "engine/render/Texture.h"

namespace Engine {

/// Registers the Sprite ("sprites/face.png") and Font ("fonts/DejaVuSans.ttf") loaders
/// with Resources. Safe to call more than once.
void RegisterUIAssetLoaders();

/// Reads a PNG of the assets folder into a texture (bottom row first); nullptr and error
/// set when the file is missing or is not an image.
TextureRef LoadPngTexture(const std::string& assetPath, std::string& error);

}  // namespace Engine
