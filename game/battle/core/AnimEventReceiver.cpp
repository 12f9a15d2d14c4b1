#include "game/battle/core/AnimEventReceiver.h"

#include "engine/core/TypeRegistry.h"

namespace CorpsBattle {

void AnimEventReceiver::Describe(Engine::TypeInfo& t) {
    t.Method("AnimEvent_Idle", &AnimEventReceiver::AnimEvent_Idle)
        .Method("AnimEvent_Next", &AnimEventReceiver::AnimEvent_Next)
        .Method("AnimEvent_Action", &AnimEventReceiver::AnimEvent_Action);
}

}  // namespace CorpsBattle
