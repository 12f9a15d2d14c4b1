#pragma once
#include "engine/core/Component.h"

namespace Engine {
class TypeInfo;
}

namespace CorpsBattle {

/// Counts the ground colliders a character's body touches, with a short grace time after
/// the last contact ends so that small bounces do not count as leaving the ground.
class CharaOnGround final : public Engine::Component {
public:
    bool IsOnGround() const { return m_onGroundCount > 0; }
    /// Ground colliders touched now.
    int onGroundCount() const { return m_onGroundCount; }
    /// On the ground, or off it for no more than m_threshold seconds of game time.
    bool IsOnGroundRemovedNoise() const;

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;
    static void Describe(Engine::TypeInfo& t);

private:
    int m_onGroundCount = 0;
    float m_threshold = 0.1f;
    /// Game time at which the last ground contact ended.
    float m_flyingTime = 0.0f;
};

}  // namespace CorpsBattle
