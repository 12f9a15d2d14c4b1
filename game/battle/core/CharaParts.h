#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {
class TypeInfo;
}

namespace CorpsBattle {

/// The attachment points of a character model's skeleton, set in the model's data: a bow
/// goes to the left hand, a sword to the right; the hero turns its head to the camera.
class CharaParts final : public Engine::Component {
public:
    Engine::Transform* Head() const { return m_headNode.Get(); }
    Engine::Transform* LeftHand() const { return m_leftHandNode.Get(); }
    Engine::Transform* RightHand() const { return m_rightHandNode.Get(); }

    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<Engine::Transform> m_headNode;
    Engine::Handle<Engine::Transform> m_leftHandNode;
    Engine::Handle<Engine::Transform> m_rightHandNode;
};

}  // namespace CorpsBattle
