#pragma once
#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace Engine {
class SpriteRenderer;
class TypeInfo;
}  // namespace Engine

namespace BaseSystem {

/// Makes the sprite renderer of its object draw another texture in place of its own,
/// keeping the sprite's shape and other settings.
class OverrideSprite final : public Engine::Component {
public:
    Engine::TextureRef overrideTexture() const { return m_texture; }
    /// Shown from the next frame on.
    void SetOverrideTexture(Engine::TextureRef texture);

    void OnCreate() override;
    void OnAfterUpdate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    void Setup();

    Engine::Handle<Engine::SpriteRenderer> m_sprite;
    Engine::TextureRef m_block;  // the per-renderer override handed over after every frame
    Engine::TextureRef m_texture;
    bool m_setup = false;
};

}  // namespace BaseSystem
