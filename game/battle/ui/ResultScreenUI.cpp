#include "game/battle/ui/ResultScreenUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ui/ResultFriendsUI.h"
#include "game/battle/ui/ResultStarsUI.h"

namespace CorpsBattle {

void ResultScreenUI::Describe(Engine::TypeInfo& t) {
    t.Field("m_friends", &ResultScreenUI::m_friends)
        .Field("m_stars", &ResultScreenUI::m_stars)
        .Field("m_great", &ResultScreenUI::m_great);
}

void ResultScreenUI::Setup(const std::vector<ResultSoldierGroup>& soldiersBook, const ResultIsAlive& isAlive) {
    ResultFriendsUI* friends = m_friends.Get();
    if (!friends) return;
    auto* friendsRect = friends->gameObject().GetComponent<Engine::RectTransform>();
    const Engine::Vec2 p = friendsRect ? friendsRect->anchoredPosition() : Engine::Vec2{};
    float percent = 0.0f;
    const float h = friends->Setup(soldiersBook, isAlive, percent);
    // The panel is laid out for one row; every further row makes it that much taller, so
    // the stars and what sits at its bottom stay inside it.
    if (auto* own = gameObject().GetComponent<Engine::RectTransform>(); own && h > ResultFriendsUI::FACE_STEP_Y) {
        const Engine::Vec2 size = own->sizeDelta();
        own->SetSizeDelta({size.x, size.y + h - ResultFriendsUI::FACE_STEP_Y});
    }
    ResultStarsUI* stars = m_stars.Get();
    if (!stars) return;
    if (auto* starsRect = stars->gameObject().GetComponent<Engine::RectTransform>())
        starsRect->SetAnchoredPosition({p.x, p.y - h - STARS_GAP});
    stars->SetPercent(percent);
}

}  // namespace CorpsBattle
