#include "game/battle/core/CollisionBodyLinker.h"

#include "engine/core/GameObject.h"

namespace CorpsBattle {

void CollisionBodyLinker::Link() {
    Engine::Rigidbody* rb = gameObject().GetComponentInParent<Engine::Rigidbody>();
    m_rigidbody = rb;
    m_bodyObj = rb ? &rb->gameObject() : nullptr;
    m_linked = true;
}

Engine::GameObject* CollisionBodyLinker::GetLinkedBodyObj() {
    // A contact can arrive before the first frame of a collider made during this frame.
    if (!m_linked) Link();
    return m_bodyObj.Get();
}

}  // namespace CorpsBattle
