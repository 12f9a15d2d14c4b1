#include "game/battle/ui/ResultStarsUI.h"

#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"

namespace CorpsBattle {

void ResultStarsUI::Describe(Engine::TypeInfo& t) {
    t.Field("m_starSprites", &ResultStarsUI::m_starSprites).Field("m_images", &ResultStarsUI::m_images);
}

int ResultStarsUI::LitStars(float percent, int stars) {
    // The 0.01 keeps shares like 4/5 from losing a star to rounding. Clamped before the
    // truncation so no share can overflow the integer.
    float lit = Engine::Clamp((percent + 0.01f) / 0.2f, 0.0f, static_cast<float>(stars));
    return static_cast<int>(lit);
}

void ResultStarsUI::SetPercent(float percent) {
    if (m_starSprites.size() < 2) return;
    const int lit = LitStars(percent, static_cast<int>(m_images.size()));
    for (size_t i = 0; i < m_images.size(); ++i)
        if (Engine::Image* image = m_images[i].Get())
            image->SetSprite(static_cast<int>(i) < lit ? m_starSprites[0] : m_starSprites[1]);
}

}  // namespace CorpsBattle
