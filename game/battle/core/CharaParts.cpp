#include "game/battle/core/CharaParts.h"

#include "engine/core/TypeRegistry.h"

namespace CorpsBattle {

void CharaParts::Describe(Engine::TypeInfo& t) {
    t.Field("m_headNode", &CharaParts::m_headNode)
        .Field("m_leftHandNode", &CharaParts::m_leftHandNode)
        .Field("m_rightHandNode", &CharaParts::m_rightHandNode);
}

}  // namespace CorpsBattle
