#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace Engine {
class TypeInfo;
}

namespace CorpsBattle {

/// One paper piece of the confetti, moving in its camera's local frame: flies out, falls
/// slowly, flutters about a random axis, is now and then lifted by a gust, and starts over
/// from its starting point every 2 to 4 seconds.
class FxConfettiOne final : public Engine::Component {
public:
    /// Gusts blow while the slow sine of the flutter phase is above this.
    static constexpr float DECELERATE_K = 0.78f;
    /// The slow sine's rate, as a share of the flutter phase.
    static constexpr float GUST_PHASE_RATE = 0.33f;
    /// Largest flutter angle, degrees.
    static constexpr float FLUTTER_ANGLE = 135.0f;

    /// Called right after the piece is made, before its first frame; id picks its colour.
    void SetSpeed(const Engine::Vec3& initSpeed, int id);

    const Engine::Vec3& speed() const { return m_speed; }
    const Engine::Vec3& position() const { return m_position; }
    float hirariAngle() const { return m_hirariAngle; }
    float hirariRotSpd() const { return m_hirariRotSpd; }
    float lifeTime() const { return m_lifeTime; }
    /// A gust blows now.
    bool isGusting() const { return m_spdIntFlag; }

    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    void Gust(float dt);

    Engine::Vec3 m_speed;
    Engine::Vec3 m_gravity{0.0f, -0.75f, 0.0f};
    Engine::Vec3 m_rotDir{0.0f, 1.0f, 0.0f};
    float m_hirariAngle = 0.0f;
    float m_hirariRotSpd = 0.0f;
    Engine::Vec3 m_position;
    float m_lifeTime = 0.0f;
    std::vector<Engine::Color> m_colorTable;
    /// Cells per side of the sprite's texture atlas; each piece shows one cell.
    int m_atlasCells = 1;
    Engine::Vec3 m_startPosition;
    Engine::Vec3 m_startSpeed;
    bool m_spdIntFlag = false;
    Engine::Vec3 m_decelerateSpd;
};

}  // namespace CorpsBattle
