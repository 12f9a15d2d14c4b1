#pragma once
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "game/battle/corps/FormationOne.h"

namespace CorpsBattle {

/// One row of the formation: the slots of one colour, side by side across the unit.
class FormationFive {
public:
    static constexpr int GENERAL_COLOR_ID = 100;

    explicit FormationFive(int colorId) : m_colorId(colorId) {}

    /// Centres the slots across the unit, 1.4 apart, in list order.
    void RemakeLocalPosition();
    /// Places every slot at the unit transform's point centerOffset + its own offset.
    void UpdatePosition(const Engine::Transform& trs, const Engine::Vec3& centerOffset, bool isMarching);
    void SetFrontLineNo(int no);

    int m_colorId;
    int m_frontLineNo = 0;
    std::vector<std::shared_ptr<FormationOne>> m_soldiersList;
};

}  // namespace CorpsBattle
