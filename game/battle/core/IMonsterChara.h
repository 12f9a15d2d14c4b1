#pragma once
// What the camera and the archers ask of a monster. Reached only through Engine::Dispatch.
#include "engine/core/Dispatch.h"
#include "engine/math/Vec3.h"

namespace CorpsBattle {

class IMonsterChara {
public:
    virtual ~IMonsterChara() = default;

    /// Where the game-over camera frames this attacker: a transform and an offset in its space.
    virtual void GetCameraPos(Engine::Transform*& root, Engine::Vec3& offset) = 0;
    /// The world point an archer aims at.
    virtual void GetTargetPositionToAim(Engine::Vec3& targetPos) = 0;
};

/// root and offset keep the sender's values when nothing answers.
inline bool SendGetCameraPos(Engine::GameObject* target, Engine::Transform*& root, Engine::Vec3& offset) {
    return Engine::Dispatch<IMonsterChara>(target, [&](IMonsterChara& c) { c.GetCameraPos(root, offset); });
}
inline bool SendGetTargetPositionToAim(Engine::GameObject* target, Engine::Vec3& targetPos) {
    return Engine::Dispatch<IMonsterChara>(target, [&](IMonsterChara& c) { c.GetTargetPositionToAim(targetPos); });
}

}  // namespace CorpsBattle
