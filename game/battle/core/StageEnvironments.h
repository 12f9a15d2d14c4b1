#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {
class TypeInfo;
}

namespace CorpsBattle {

/// One per stage scene: where the corps starts. The start-point marker is read on
/// creation and removed on the first frame (it is not part of the playing stage).
class StageEnvironments final : public Engine::Component {
public:
    static inline Engine::Handle<StageEnvironments> ms_instance;
    static StageEnvironments* Instance() { return ms_instance.Get(); }

    void GetStartPoint(Engine::Vec3& position, Engine::Quat& rotation) const {
        position = m_startPosition;
        rotation = m_startRotation;
    }

    void OnCreate() override;
    void OnFirstFrame() override;
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<Engine::GameObject> m_startPoint;
    Engine::Vec3 m_startPosition;
    Engine::Quat m_startRotation;
};

}  // namespace CorpsBattle
