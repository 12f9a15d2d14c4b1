#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace CorpsBattle {

/// Sits on a collider object below a character's rigid body and names the body's object,
/// so that every collider of one character counts as that one body.
class CollisionBodyLinker final : public Engine::Component {
public:
    /// The object of the nearest rigid body on this object or above it; empty when none.
    Engine::GameObject* GetLinkedBodyObj();
    Engine::Rigidbody* linkedRigidbody() const { return m_rigidbody.Get(); }

    void OnFirstFrame() override { Link(); }

private:
    void Link();

    Engine::Handle<Engine::Rigidbody> m_rigidbody;
    Engine::Handle<Engine::GameObject> m_bodyObj;
    bool m_linked = false;
};

}  // namespace CorpsBattle
