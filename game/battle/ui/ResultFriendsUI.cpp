#include "game/battle/ui/ResultFriendsUI.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ui/ResultFacesUI.h"

namespace CorpsBattle {

void ResultFriendsUI::Describe(Engine::TypeInfo& t) { t.Field("m_resultFaces", &ResultFriendsUI::m_resultFaces); }

float ResultFriendsUI::Setup(const std::vector<ResultSoldierGroup>& soldiersBook, const ResultIsAlive& isAlive,
                             float& percent) {
    ResultFacesUI* first = m_resultFaces.Get();
    m_friendsList.clear();
    if (first) {
        auto* firstRect = first->gameObject().GetComponent<Engine::RectTransform>();
        const Engine::Vec2 p = firstRect ? firstRect->anchoredPosition() : Engine::Vec2{};
        Engine::Transform* parent = first->transform().parent();
        for (size_t k = 0; k < soldiersBook.size(); ++k) {
            if (k == 0) {
                m_friendsList.push_back(first);
                continue;
            }
            Engine::GameObject* copy = Engine::World::Current().Instantiate(first->gameObject(), parent);
            if (!copy) continue;
            if (auto* rect = copy->GetComponent<Engine::RectTransform>())
                rect->SetAnchoredPosition({p.x, p.y - FACE_STEP_Y * static_cast<float>(k)});
            m_friendsList.push_back(copy->GetComponent<ResultFacesUI>());
        }
    }
    m_soldiersBook = soldiersBook;

    int32_t total = 0, alive = 0;
    for (size_t i = 0; i < m_soldiersBook.size(); ++i) {
        const ResultSoldierGroup& group = m_soldiersBook[i];
        const int32_t n = static_cast<int32_t>(group.soldiers.size());
        const int32_t a = CountAlive(group, isAlive);
        if (i < m_friendsList.size())
            if (ResultFacesUI* row = m_friendsList[i].Get()) row->Setup(group.colorId, n, a);
        total += n;
        alive += a;
    }
    percent = total >= 1 ? static_cast<float>(alive) / static_cast<float>(total) : 0.0f;
    return static_cast<float>(m_friendsList.size()) * FACE_STEP_Y;
}

}  // namespace CorpsBattle
