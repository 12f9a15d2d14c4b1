#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {
class Rigidbody;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// An arrow on a ballistic arc through its aim point. It moves itself through its
/// transform (its kinematic body only receives trigger contacts), sticks into the ground
/// or into a monster, wounds the monster, and is removed some seconds after it stopped.
class ItemArrow final : public Engine::Component {
public:
    /// Horizontal speed, units per second.
    static constexpr float ARROW_SPEED_XZ = 10.0f;
    /// Vertical acceleration, units per second squared.
    static constexpr float ARROW_GRAVITY = -29.4f;
    static constexpr float ARROW_POWER = 0.2f;
    /// Seconds a stopped arrow stays.
    static constexpr float STUCK_LIFETIME = 10.0f;
    /// Seconds of flight after which an arrow that hit nothing is removed.
    static constexpr float MAX_FLIGHT_TIME = 10.0f;
    /// Flight time used for an aim point (nearly) straight above or below the start.
    static constexpr float MIN_FLIGHT_TIME = 0.1f;
    /// How far the nose turns toward the path each frame.
    static constexpr float NOSE_FOLLOW = 0.2f;

    /// Aims from the current position so that the arc passes through targetPosition.
    void SetTarget(const Engine::Vec3& targetPosition, Engine::GameObject* owner);
    const Engine::Vec3& speed() const { return m_speed; }
    bool isFlying() const { return m_isFlying; }

    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    static void Describe(Engine::TypeInfo& t);

private:
    void Stick();

    Engine::Vec3 m_speed;
    Engine::Quat m_arrowRotation;
    Engine::Handle<Engine::Rigidbody> m_rigidbody;
    bool m_isFlying = true;
    float m_lifeTime = 0.0f;
    float m_flightTime = 0.0f;
    Engine::Handle<Engine::GameObject> m_objArcher;
};

}  // namespace CorpsBattle
