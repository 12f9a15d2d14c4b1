#pragma once
// What the result screen is told about the soldiers of a level: the recruits grouped by
// the colour of the ring they came from, groups in order of first recruitment, and how to
// ask whether one of them still lives (the level driver asks the soldier's character).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace CorpsBattle {

struct ResultSoldierGroup {
    int32_t colorId = 0;
    std::vector<Engine::Handle<Engine::GameObject>> soldiers;
};

/// Whether the soldier of an existing object lives; a destroyed soldier is never asked.
using ResultIsAlive = std::function<bool(Engine::GameObject&)>;

/// Counts the living soldiers of a group: a destroyed one counts as fallen.
inline int32_t CountAlive(const ResultSoldierGroup& group, const ResultIsAlive& isAlive) {
    int32_t alive = 0;
    for (const auto& soldier : group.soldiers)
        if (Engine::GameObject* go = soldier.Get(); go && isAlive && isAlive(*go)) ++alive;
    return alive;
}

}  // namespace CorpsBattle
