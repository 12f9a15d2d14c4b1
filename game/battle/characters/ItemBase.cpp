#include "game/battle/characters/ItemBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/base_system/CommonDefines.h"
#include "game/battle/core/IGameChara.h"

namespace CorpsBattle {

void ItemBase::Describe(Engine::TypeInfo& t) { t.Field("m_kind", &ItemBase::m_kind); }

void ItemBase::OnFirstFrame() {
    m_rigidbody = gameObject().GetComponent<Engine::Rigidbody>();
    m_collider = gameObject().GetComponent<Engine::Collider>();
}

void ItemBase::OnCollisionEnter(const Engine::Collision& collision) {
    if (m_isEquipped) return;
    Engine::GameObject* other = collision.gameObject;
    if (!other || other->layer() != ProjectName::CommonDefines::OBJ_LAYER_CHARACTER) return;
    bool ok = false;
    SendEquipItem(other, this, ok);
    if (!ok) return;
    m_isEquipped = true;
    if (Engine::Rigidbody* body = m_rigidbody.Get()) body->SetKinematic(true);
    if (Engine::Collider* collider = m_collider.Get()) collider->SetEnabled(false);
}

}  // namespace CorpsBattle
