#pragma once
// A picture for UI images: a rectangle of a texture.
#include <memory>

#include "engine/math/RectF.h"
#include "engine/render/Texture.h"

namespace Engine {

struct Sprite {
    TextureRef texture;
    /// The picture's rectangle in texture pixels (bottom-left origin).
    RectF rect;

    /// A sprite covering the whole texture.
    static std::shared_ptr<const Sprite> FromTexture(TextureRef texture) {
        auto s = std::make_shared<Sprite>();
        if (texture)
            s->rect = {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        s->texture = std::move(texture);
        return s;
    }
    /// The rectangle in texture coordinates (0..1, v up).
    RectF uvRect() const {
        if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace Engine
