#include "game/battle/core/StageEnvironments.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace CorpsBattle {

void StageEnvironments::Describe(Engine::TypeInfo& t) { t.Field("m_startPoint", &StageEnvironments::m_startPoint); }

void StageEnvironments::OnCreate() {
    ms_instance = this;
    if (Engine::GameObject* start = m_startPoint.Get()) {
        m_startPosition = start->transform().position();
        m_startRotation = start->transform().rotation();
    }
}

void StageEnvironments::OnFirstFrame() {
    if (Engine::GameObject* start = m_startPoint.Get()) Engine::World::Current().Destroy(start);
}

}  // namespace CorpsBattle
