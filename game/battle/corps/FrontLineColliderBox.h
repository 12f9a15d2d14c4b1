#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace Engine {
class BoxCollider;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

class FrontLineCollider;

/// One of the two trigger boxes of a front-line sensor; tells its owner when an enemy
/// enters or leaves it.
class FrontLineColliderBox final : public Engine::Component {
public:
    enum class ColliderType : int32_t { Inside = 0, Outside = 1 };

    ColliderType collType() const { return m_colliderType; }

    void OnFirstFrame() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<Engine::BoxCollider> m_boxColl;
    ColliderType m_colliderType = ColliderType::Inside;
    Engine::Handle<FrontLineCollider> m_frontLine;
};

const char* ToString(FrontLineColliderBox::ColliderType type);

}  // namespace CorpsBattle
