#include "game/battle/monsters/WillOfMonsters.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace CorpsBattle {

void WillOfMonsters::Describe(Engine::TypeInfo& t) { t.Field("m_groupId", &WillOfMonsters::m_groupId); }

void WillOfMonsters::Angry(Engine::GameObject* objMonster) {
    if (!objMonster) return;
    size_t i = 0;
    while (i < m_monsterKeyList.size() && m_monsterKeyList[i].Get() != objMonster) ++i;
    if (i == m_monsterKeyList.size()) {
        m_monsterKeyList.emplace_back(objMonster);
        m_monsterAngryTime.push_back(0.0f);
    }
    m_monsterAngryTime[i] = ANGRY_TIME;
    m_isAngry = true;
}

void WillOfMonsters::OnUpdate() {
    bool angry = false;
    for (float& t : m_monsterAngryTime) {
        if (t > 0.0f) {
            t -= Engine::Time::deltaTime();
            angry = true;
        }
    }
    m_isAngry = angry;
}

}  // namespace CorpsBattle
