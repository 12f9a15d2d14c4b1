#pragma once
// Events of the corps that reach its characters: joining the formation, falling back,
// colour, the clear. Reached only through Engine::Dispatch.
#include <memory>

#include "engine/core/Dispatch.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace CorpsBattle {

class FormationOne;

class IEventChara {
public:
    virtual ~IEventChara() = default;

    /// The character now owns this formation slot (shared with the formation).
    virtual void BecameASoldier(const std::shared_ptr<FormationOne>& one) = 0;
    /// The character has moved back from the front row.
    virtual void FallBack() = 0;
    virtual void SetColor(const Engine::Color& charaColor) = 0;
    /// The level is cleared: go to movePos, face moveRot, celebrate.
    virtual void DelightedToClearGame(const Engine::Vec3& movePos, const Engine::Quat& moveRot) = 0;
};

inline bool SendBecameASoldier(Engine::GameObject* target, const std::shared_ptr<FormationOne>& one) {
    return Engine::Dispatch<IEventChara>(target, [&](IEventChara& c) { c.BecameASoldier(one); });
}
inline bool SendFallBack(Engine::GameObject* target) {
    return Engine::Dispatch<IEventChara>(target, [](IEventChara& c) { c.FallBack(); });
}
inline bool SendSetColor(Engine::GameObject* target, const Engine::Color& charaColor) {
    return Engine::Dispatch<IEventChara>(target, [&](IEventChara& c) { c.SetColor(charaColor); });
}
inline bool SendDelightedToClearGame(Engine::GameObject* target, const Engine::Vec3& movePos,
                                     const Engine::Quat& moveRot) {
    return Engine::Dispatch<IEventChara>(target, [&](IEventChara& c) { c.DelightedToClearGame(movePos, moveRot); });
}

}  // namespace CorpsBattle
