#include "game/battle/characters/ItemArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/base_system/CommonDefines.h"
#include "game/battle/core/IGameChara.h"

namespace CorpsBattle {

using ProjectName::CommonDefines;

void ItemArrow::Describe(Engine::TypeInfo&) {}

void ItemArrow::OnFirstFrame() {
    m_rigidbody = gameObject().GetComponent<Engine::Rigidbody>();
    // Moved through the transform: a dynamic body would fall on its own besides.
    if (Engine::Rigidbody* body = m_rigidbody.Get()) body->SetKinematic(true);
}

void ItemArrow::SetTarget(const Engine::Vec3& targetPosition, Engine::GameObject* owner) {
    Engine::Vec3 d = targetPosition - transform().position();
    float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    // Straight above or below there is no horizontal run to time the flight by: the
    // arrow then takes a short fixed flight time, rising or dropping onto the point.
    float t = std::max(horizontal / ARROW_SPEED_XZ, MIN_FLIGHT_TIME);
    float halfG = -ARROW_GRAVITY * 0.5f;
    m_speed = Engine::Vec3(d.x / t, (d.y + halfG * t * t) / t, d.z / t);
    m_arrowRotation = Engine::Quat::LookRotation(m_speed);
    transform().SetRotation(m_arrowRotation);
    m_objArcher = owner;
}

void ItemArrow::OnUpdate() {
    float dt = Engine::Time::deltaTime();
    if (m_isFlying) {
        m_flightTime += dt;
        if (m_flightTime > MAX_FLIGHT_TIME) {
            Engine::World::Current().Destroy(&gameObject());
            return;
        }
        Engine::Vec3 position = transform().position() + m_speed * dt;
        m_speed.y += ARROW_GRAVITY * dt;
        m_arrowRotation = Engine::Quat::Slerp(m_arrowRotation, Engine::Quat::LookRotation(m_speed), NOSE_FOLLOW);
        transform().SetPositionAndRotation(position, m_arrowRotation);
        return;
    }
    m_lifeTime += dt;
    if (m_lifeTime > STUCK_LIFETIME) Engine::World::Current().Destroy(&gameObject());
}

void ItemArrow::Stick() {
    Engine::World& world = Engine::World::Current();
    if (Engine::Collider* collider = gameObject().GetComponent<Engine::Collider>()) world.Destroy(collider);
    world.Destroy(m_rigidbody.Get());
    m_isFlying = false;
}

void ItemArrow::OnTriggerEnter(Engine::Collider& other) {
    if (!m_isFlying) return;
    Engine::GameObject& otherObj = other.gameObject();
    int layer = otherObj.layer();
    if (layer == CommonDefines::OBJ_LAYER_DEFAULT || layer == CommonDefines::OBJ_LAYER_GROUND) {
        Stick();
    } else if (layer == CommonDefines::OBJ_LAYER_ENEMY) {
        transform().SetParent(&other.transform(), true);
        Stick();
        SendPutDamage(&otherObj, ARROW_POWER, 1.0f, m_objArcher.Get());
    }
}

}  // namespace CorpsBattle
