#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderQuality.h"

namespace Engine {

namespace {
LiveList<ParticleSystem>& List() {
    static LiveList<ParticleSystem> list;
    return list;
}
// Effects draw their own random numbers, so showing an effect never shifts the game's
// shared random sequence; each system gets the next seed of this counter.
uint32_t g_seedCounter = 0x9e3779b9u;
constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};
}  // namespace

void ParticleSystem::Describe(TypeInfo& t) {
    t.Field("m_duration", &ParticleSystem::m_duration, FieldRange::Positive())
        .Field("m_loop", &ParticleSystem::m_loop)
        .Field("m_playOnAwake", &ParticleSystem::m_playOnAwake)
        .Field("m_startDelay", &ParticleSystem::m_startDelay, FieldRange::NonNegative())
        .Field("m_maxParticles", &ParticleSystem::m_maxParticles, FieldRange::NonNegative())
        .Field("m_emissionRate", &ParticleSystem::m_emissionRate, FieldRange::NonNegative())
        .Field("m_bursts", &ParticleSystem::m_bursts)
        .Field("m_shape", &ParticleSystem::m_shape)
        .Field("m_shapeRadius", &ParticleSystem::m_shapeRadius, FieldRange::NonNegative())
        .Field("m_coneAngle", &ParticleSystem::m_coneAngle, FieldRange::Between(0.0, 90.0))
        .Field("m_startLifetime", &ParticleSystem::m_startLifetime, FieldRange::Positive())
        .Field("m_startSpeed", &ParticleSystem::m_startSpeed)
        .Field("m_startSize", &ParticleSystem::m_startSize, FieldRange::NonNegative())
        .Field("m_startRotation", &ParticleSystem::m_startRotation)
        .Field("m_rotationSpeed", &ParticleSystem::m_rotationSpeed)
        .Field("m_startColor", &ParticleSystem::m_startColor, FieldRange::Between(0.0, 1.0))
        .Field("m_startColors", &ParticleSystem::m_startColors, FieldRange::Between(0.0, 1.0))
        .Field("m_colorOverLifeStart", &ParticleSystem::m_colorOverLifeStart, FieldRange::Between(0.0, 1.0))
        .Field("m_colorOverLifeEnd", &ParticleSystem::m_colorOverLifeEnd, FieldRange::Between(0.0, 1.0))
        .Field("m_sizeOverLife", &ParticleSystem::m_sizeOverLife, FieldRange::NonNegative())
        .Field("m_gravityModifier", &ParticleSystem::m_gravityModifier)
        .Field("m_damping", &ParticleSystem::m_damping, FieldRange::NonNegative())
        .Field("m_worldSpace", &ParticleSystem::m_worldSpace)
        .Field("m_texture", &ParticleSystem::m_texture)
        .Field("m_additive", &ParticleSystem::m_additive);
}

void ParticleSystem::OnCreate() {
    m_maxParticles = std::max(0, m_maxParticles);
    m_particles.resize(static_cast<size_t>(m_maxParticles));
    m_burstDone.assign(m_bursts.size(), 0);
    if (m_shape == "sphere")
        m_shapeKind = Shape::Sphere;
    else if (m_shape == "cone")
        m_shapeKind = Shape::Cone;
    else
        Log::Warning("ParticleSystem on '" + gameObject().Path() + "': unknown m_shape '" + m_shape +
                     "' (sphere or cone)");
    g_seedCounter = g_seedCounter * 1664525u + 1013904223u;
    m_rng = g_seedCounter | 1u;
}

void ParticleSystem::OnEnable() {
    List().Add(this);
    if (m_playOnAwake) Play();
}

void ParticleSystem::OnDisable() { List().Remove(this); }
const LiveList<ParticleSystem>& ParticleSystem::all() { return List(); }

void ParticleSystem::OnUpdate() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    m_time = 0.0f;
    m_emitCarry = 0.0f;
    std::fill(m_burstDone.begin(), m_burstDone.end(), uint8_t{0});
    m_emitting = true;
}

void ParticleSystem::Stop(bool clear) {
    m_emitting = false;
    if (clear) Clear();
}

float ParticleSystem::Random01() {
    // xorshift32
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    return static_cast<float>(m_rng >> 8) / 16777215.0f;
}

float ParticleSystem::Range(const Vec2& r) { return r.x + (r.y - r.x) * Random01(); }

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // A finished effect (most of a pool's, most of the time) has nothing to age or emit.
    if (m_alive == 0 && !m_emitting) return;
    // Live particles age and move; dead ones are replaced by the last live one.
    Vec3 gravity = kGravity * m_gravityModifier;
    if (!m_worldSpace) {
        Vec3 s = transform().lossyScale();
        Vec3 g = transform().InverseTransformDirection(gravity);
        gravity = {s.x != 0.0f ? g.x / s.x : 0.0f, s.y != 0.0f ? g.y / s.y : 0.0f, s.z != 0.0f ? g.z / s.z : 0.0f};
    }
    float keep = std::max(0.0f, 1.0f - m_damping * dt);
    for (int i = 0; i < m_alive;) {
        Particle& p = m_particles[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = m_particles[static_cast<size_t>(--m_alive)];
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        ++i;
    }
    if (!m_emitting) return;

    float before = m_time - m_startDelay;
    m_time += dt;
    float now = m_time - m_startDelay;
    if (now < 0.0f) return;
    for (size_t b = 0; b < m_bursts.size(); ++b)
        if (!m_burstDone[b] && m_bursts[b].x <= now) {
            m_burstDone[b] = 1;
            Emit(static_cast<int>(m_bursts[b].y));
        }
    if (m_emissionRate > 0.0f) {
        m_emitCarry += m_emissionRate * RenderQuality::Current().effectsDensity * (now - std::max(before, 0.0f));
        int n = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(n);
        EmitExactly(n);
    }
    if (now >= m_duration) {
        if (m_loop && m_duration > 0.0f) {
            m_time -= m_duration;
            std::fill(m_burstDone.begin(), m_burstDone.end(), uint8_t{0});
        } else {
            m_emitting = false;
        }
    }
}

void ParticleSystem::Emit(int count) {
    // A lower quality thins bursts out, but never to nothing.
    if (count > 1) count = std::max(1, static_cast<int>(std::lround(count * RenderQuality::Current().effectsDensity)));
    EmitExactly(count);
}

void ParticleSystem::EmitExactly(int count) {
    if (count <= 0 || m_alive >= m_maxParticles) return;
    const Mat4& world = worldMatrix();
    Vec3 scale = transform().lossyScale();
    for (int i = 0; i < count && m_alive < m_maxParticles; ++i) EmitOne(world, scale);
}

void ParticleSystem::EmitOne(const Mat4& world, const Vec3& scale) {
    Vec3 dir, pos;
    if (m_shapeKind == Shape::Cone) {
        float angle = m_coneAngle * DEG2RAD * std::sqrt(Random01());
        float around = 2.0f * PI * Random01();
        dir = {std::sin(angle) * std::cos(around), std::sin(angle) * std::sin(around), std::cos(angle)};
        float r = m_shapeRadius * std::sqrt(Random01());
        pos = {r * std::cos(around), r * std::sin(around), 0.0f};
    } else {
        float z = Random01() * 2.0f - 1.0f;
        float around = 2.0f * PI * Random01();
        float rxy = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {rxy * std::cos(around), rxy * std::sin(around), z};
        pos = dir * (m_shapeRadius * std::cbrt(Random01()));
    }
    Particle& p = m_particles[static_cast<size_t>(m_alive++)];
    float speed = Range(m_startSpeed);
    float sizeScale = 1.0f;
    if (m_worldSpace) {
        pos = world.MultiplyPoint3x4(pos);
        dir = world.MultiplyVector(dir).Normalized();
        sizeScale = (std::fabs(scale.x) + std::fabs(scale.y) + std::fabs(scale.z)) / 3.0f;
        speed *= sizeScale;
    }
    p.position = pos;
    p.velocity = dir * speed;
    p.age = 0.0f;
    p.lifetime = std::max(1e-4f, Range(m_startLifetime));
    p.size = Range(m_startSize) * sizeScale;
    p.rotation = Range(m_startRotation);
    p.rotationSpeed = Range(m_rotationSpeed);
    p.color =
        m_startColors.empty()
            ? m_startColor
            : m_startColors[std::min(m_startColors.size() - 1, static_cast<size_t>(Random01() * m_startColors.size()))];
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return p.color * Color::Lerp(m_colorOverLifeStart, m_colorOverLifeEnd, t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return p.size * Lerp(m_sizeOverLife.x, m_sizeOverLife.y, t);
}

}  // namespace Engine
