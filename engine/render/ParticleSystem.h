#pragma once
// Short effects (dust, sparks, confetti bursts): particles emitted in bursts and at a
// rate from a sphere or a cone, moved in the per-frame pass by game time (headless
// too), drawn as camera-facing quads. Storage for m_maxParticles is made on creation,
// so a running effect allocates nothing.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/LiveList.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldMatrix.h"

namespace Engine {

class ParticleSystem final : public Component {
public:
    struct Particle {
        Vec3 position;  // in world space, or local space unless m_worldSpace
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float rotation = 0.0f;       // degrees about the view axis
        float rotationSpeed = 0.0f;  // degrees per second
        Color color;
    };
    enum class Shape { Sphere, Cone };

    static void Describe(TypeInfo& t);
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    static const LiveList<ParticleSystem>& all();

    /// Starts (or restarts) emitting from time 0.
    void Play();
    /// Stops emitting; live particles finish their lives unless clear is true.
    void Stop(bool clear = false);
    void Clear() { m_alive = 0; }
    /// Emits count particles now (as many as there is room for), thinned out by the
    /// effects density of the render quality.
    void Emit(int count);
    /// Advances the effect by dt seconds; the per-frame pass calls it with the game delta.
    void Simulate(float dt);

    bool isPlaying() const { return m_emitting || m_alive > 0; }
    bool isEmitting() const { return m_emitting; }
    int particleCount() const { return m_alive; }
    std::span<const Particle> particles() const { return {m_particles.data(), static_cast<size_t>(m_alive)}; }
    /// Colour and size of a particle now, after the over-life changes.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    const Mat4& worldMatrix() { return m_matrix.Get(transform()); }

    // Timing.
    float m_duration = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    float m_startDelay = 0.0f;
    int m_maxParticles = 64;
    // Emission: a steady rate per second and bursts of [time, count].
    float m_emissionRate = 0.0f;
    std::vector<Vec2> m_bursts;
    // Shape: "sphere" (all directions) or "cone" (around the local forward, +z).
    std::string m_shape = "sphere";
    float m_shapeRadius = 0.0f;
    float m_coneAngle = 25.0f;
    // Start values, [min, max] ranges.
    Vec2 m_startLifetime{1.0f, 1.0f};
    Vec2 m_startSpeed{1.0f, 2.0f};
    Vec2 m_startSize{0.2f, 0.2f};
    Vec2 m_startRotation{0.0f, 0.0f};
    Vec2 m_rotationSpeed{0.0f, 0.0f};
    Color m_startColor = Color::White();
    /// When not empty, each particle takes one of these at random instead of m_startColor.
    std::vector<Color> m_startColors;
    // Over the particle's life: multipliers from start to end.
    Color m_colorOverLifeStart = Color::White();
    Color m_colorOverLifeEnd = Color::White();
    Vec2 m_sizeOverLife{1.0f, 1.0f};
    /// Times the world's gravity (9.81 units/s^2 down).
    float m_gravityModifier = 0.0f;
    /// Fraction of speed lost per second.
    float m_damping = 0.0f;
    /// False: particles move with the object (they live in its local space).
    bool m_worldSpace = false;
    // Look: no texture draws a soft round dot.
    TextureRef m_texture;
    bool m_additive = false;

private:
    float Range(const Vec2& r);
    float Random01();
    void EmitExactly(int count);
    void EmitOne(const Mat4& world, const Vec3& worldScale);

    std::vector<Particle> m_particles;
    std::vector<uint8_t> m_burstDone;
    int m_alive = 0;
    float m_time = 0.0f;
    float m_emitCarry = 0.0f;
    bool m_emitting = false;
    Shape m_shapeKind = Shape::Sphere;
    uint32_t m_rng = 1;
    CachedWorldMatrix m_matrix;
};

}  // namespace Engine
