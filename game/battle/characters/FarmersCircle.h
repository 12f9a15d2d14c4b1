#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace Engine {
class LineRenderer;
class SphereCollider;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

class CharacterBank;

/// A ring of waiting farmers: draws itself on the ground, creates its farmers, and is
/// recruited by the corps unit walking into its trigger.
class FarmersCircle final : public Engine::Component {
public:
    static constexpr float CIRCLE_ROT_ANIM_SPD = 0.5f;
    static inline int ms_serialNo = 0;

    FarmersCircle() { ++ms_made; }
    /// How many rings have been made so far, in any world: what lists the rings of a scene
    /// looks again when this moves.
    static uint64_t madeCount() { return ms_made; }
    const std::vector<Engine::Handle<Engine::GameObject>>& GetFarmersList() const { return m_objFarmersList; }
    const std::vector<Engine::Handle<Engine::GameObject>>& objFarmersList() const { return m_objFarmersList; }
    int ModelId() const { return m_farmerModelId; }
    /// Still waiting for the corps: its trigger is on until the ring joins.
    bool IsWaiting() const;
    /// Switches the trigger off, so that the ring triggers once.
    void JoinTheCorps();
    /// Fades the ring out over 0.4 s and removes it; its farmers stay.
    void Disappear();

    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    void setupCircle(float radius);
    Engine::Routine CoDisappear();

    float m_radius = 5.0f;
    int m_countOfFarmers = 3;
    int m_farmerModelId = 1;
    std::vector<Engine::Color> m_CIRCLE_COLOR_TABLE;
    Engine::Handle<Engine::LineRenderer> m_lineRend;
    Engine::Vec2 m_textureOffset;
    Engine::Color m_color = Engine::Color::White();
    std::vector<Engine::Handle<Engine::GameObject>> m_objFarmersList;
    Engine::Handle<Engine::SphereCollider> m_collider;
    static inline uint64_t ms_made = 0;
};

/// A single-farmer spawn marker.
class FarmerLocator final : public Engine::Component {
public:
    Engine::GameObject* CreateFarmer(CharacterBank& charaBank);
    static void Describe(Engine::TypeInfo& t);

private:
    int m_modelId = 1;
};

}  // namespace CorpsBattle
