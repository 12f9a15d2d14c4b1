#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Image;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// The row of up to five stars of the result screen, lit for the share of recruits alive.
class ResultStarsUI final : public Engine::Component {
public:
    /// percent: the share alive, 0..1; each fifth lights one more star.
    void SetPercent(float percent);
    /// Stars lit for a share alive, out of `stars` slots.
    static int LitStars(float percent, int stars);
    static void Describe(Engine::TypeInfo& t);

private:
    /// [0] a lit star, [1] an unlit one.
    std::vector<Engine::SpriteRef> m_starSprites;
    std::vector<Engine::Handle<Engine::Image>> m_images;
};

}  // namespace CorpsBattle
