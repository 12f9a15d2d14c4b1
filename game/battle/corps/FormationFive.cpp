#include "game/battle/corps/FormationFive.h"

#include "game/battle/corps/CorpsFormation.h"

namespace CorpsBattle {

void FormationFive::RemakeLocalPosition() {
    const float k = static_cast<float>(m_soldiersList.size());
    for (size_t j = 0; j < m_soldiersList.size(); ++j)
        m_soldiersList[j]->m_local = {-(k - 1.0f) * CorpsFormation::SOLDIER_SPACING * 0.5f +
                                          CorpsFormation::SOLDIER_SPACING * static_cast<float>(j),
                                      0.0f, 0.0f};
}

void FormationFive::UpdatePosition(const Engine::Transform& trs, const Engine::Vec3& centerOffset, bool isMarching) {
    const Engine::Quat rotation = trs.rotation();
    for (auto& one : m_soldiersList) {
        one->m_position = trs.TransformPoint(centerOffset + one->m_local);
        one->m_rotation = rotation;
        one->m_isMarching = isMarching;
    }
}

void FormationFive::SetFrontLineNo(int no) {
    m_frontLineNo = no;
    for (auto& one : m_soldiersList) one->m_frontLineNo = no;
}

}  // namespace CorpsBattle
