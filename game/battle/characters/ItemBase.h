#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/battle/core/ItemKind.h"

namespace Engine {
class Collider;
class Rigidbody;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// A weapon lying in the stage or held in a character's hand. Bumped by a character, it
/// offers itself; once taken it rides in the hand without physics and is never dropped.
class ItemBase : public Engine::Component {
public:
    using Kind = ItemKind;

    ItemBase() { ++ms_made; }
    /// How many items have been made so far, in any world: what lists the items of a scene
    /// looks again when this moves.
    static uint64_t madeCount() { return ms_made; }
    /// What the item is (set in the item's data).
    virtual Kind GetKind() const { return m_kind; }
    bool isEquipped() const { return m_isEquipped; }

    void OnFirstFrame() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    static void Describe(Engine::TypeInfo& t);

protected:
    Kind m_kind = Kind::None;

private:
    Engine::Handle<Engine::Rigidbody> m_rigidbody;
    Engine::Handle<Engine::Collider> m_collider;
    bool m_isEquipped = false;
    static inline uint64_t ms_made = 0;
};

/// A bow: makes its holder an archer.
class ItemBow final : public ItemBase {
public:
    ItemBow() { m_kind = Kind::Bow; }
};

/// A sword: raises its holder's blow power.
class ItemSword final : public ItemBase {
public:
    ItemSword() { m_kind = Kind::Sword; }
};

}  // namespace CorpsBattle
