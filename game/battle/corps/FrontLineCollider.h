#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vec3.h"
#include "game/battle/corps/FrontLineColliderBox.h"

namespace Engine {
class TypeInfo;
}

namespace CorpsBattle {

class PlayerChara;

/// Enemies standing at the front of the hero: listed from entering the inner box until
/// leaving the outer one, so that an enemy on the border does not flicker in and out.
class FrontLineCollider final : public Engine::Component {
public:
    using ColliderType = FrontLineColliderBox::ColliderType;
    using EnemyList = std::vector<Engine::Handle<Engine::GameObject>>;

    /// How much larger the outer box is than the inner one, in every dimension.
    static constexpr float OUTSIDE_OFFSET_SIZE = 1.0f;

    /// Widens both boxes to width (the outer one stays larger by the offset).
    void ResetSizeX(float width);
    void OnEnterEnemy(ColliderType collType, Engine::GameObject* objEnemy);
    void OnExitEnemy(ColliderType collType, Engine::GameObject* objEnemy);
    /// Enemies at the front line in order of entry; shared with the hero, who sees every change.
    const std::shared_ptr<EnemyList>& enemyObjList() const { return m_enemyObjList; }

    void OnFirstFrame() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    static void Describe(Engine::TypeInfo& t);

private:
    bool IsListed(const Engine::GameObject* obj) const;

    std::shared_ptr<EnemyList> m_enemyObjList = std::make_shared<EnemyList>();
    Engine::Handle<PlayerChara> m_playerChara;
    std::map<ColliderType, Engine::Handle<FrontLineColliderBox>> m_collBoxDict;
    Engine::Vec3 m_baseBoxSize;
    Engine::Vec3 m_outsideOffset;
};

}  // namespace CorpsBattle
