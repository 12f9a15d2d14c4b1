// One evaluation step of an Animator: times, transitions, pose, events, root motion.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace Engine {

namespace {
// A frame that jumps over more loops than this fires each event and moves the root for
// this many passes only (a tiny clip under a long frame would otherwise spin).
constexpr int MAX_LOOP_PASSES = 16;
}  // namespace

void Animator::Advance(float deltaTime) {
    if (!EnsureReady()) return;
    GameObject& owner = gameObject();
    if (m_needsBind) {
        m_binding.Bind(owner, *m_controller);
        m_needsBind = false;
    } else {
        if (m_binding.lostBone()) m_binding.RebindLostBones(owner);
        m_binding.RefreshReceivers(owner);
    }
    m_advancing = true;
    StepTimes(std::max(0.0f, deltaTime * m_speed));
    // What played during this step: events and root motion come from these two.
    const Playback a = m_current;
    const Playback b = m_inTransition ? m_next : Playback{};
    const float weight = m_inTransition ? TransitionWeight() : 0.0f;
    m_current.entered = m_next.entered = false;
    if (m_inTransition && m_blendElapsed >= m_blendDuration) {
        m_current = m_next;
        m_inTransition = false;
    }
    CheckTransitions();
    m_binding.WritePose(m_current.state, ClipTime(m_current), m_inTransition ? m_next.state : -1, ClipTime(m_next),
                        transitionWeight());
    const uint32_t serial = m_serial;
    FireEvents(a, serial);
    if (b.state >= 0) FireEvents(b, serial);
    if (IsActiveAndEnabled()) ApplyRootMotion(a, b, weight);
    m_advancing = false;
    if (m_hasPendingController) {
        m_hasPendingController = false;
        SetController(std::move(m_pendingController));
    }
}

void Animator::StepTimes(float dt) {
    auto speedOf = [&](const Playback& p) { return m_controller->states[static_cast<size_t>(p.state)].speed; };
    m_current.prevTime = m_current.time;
    m_current.time += dt * speedOf(m_current);
    if (!m_inTransition) return;
    m_next.prevTime = m_next.time;
    m_next.time += dt * speedOf(m_next);
    m_blendElapsed += dt;
}

float Animator::ClipTime(const Playback& p) const {
    if (p.state < 0) return 0.0f;
    const AnimatorState& s = m_controller->states[static_cast<size_t>(p.state)];
    float len = s.length();
    return s.loop ? Repeat(p.time, len) : std::min(p.time, len);
}

// --- transitions -----------------------------------------------------------------------

void Animator::CheckTransitions() {
    // A transition under way finishes before another is considered.
    if (m_inTransition) return;
    for (int index : m_controller->anyStateTransitions) {
        const AnimatorTransition& t = m_controller->transitions[static_cast<size_t>(index)];
        if (!t.canTransitionToSelf && t.to == m_current.state) continue;
        if (TransitionReady(t)) return TakeTransition(t);
    }
    for (int index : m_controller->states[static_cast<size_t>(m_current.state)].transitions) {
        const AnimatorTransition& t = m_controller->transitions[static_cast<size_t>(index)];
        if (TransitionReady(t)) return TakeTransition(t);
    }
}

bool Animator::TransitionReady(const AnimatorTransition& t) const {
    if (t.hasExitTime && !ExitTimeReached(t)) return false;
    using Mode = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : t.conditions) {
        const Parameter& v = m_params[static_cast<size_t>(c.parameter)];
        bool isInt = m_controller->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameter::Type::Int;
        float number = isInt ? static_cast<float>(v.i) : v.f;
        bool holds = c.mode == Mode::If        ? v.b
                     : c.mode == Mode::IfNot   ? !v.b
                     : c.mode == Mode::Greater ? number > c.threshold
                     : c.mode == Mode::Less    ? number < c.threshold
                     : c.mode == Mode::Equals  ? v.i == static_cast<int>(c.threshold)
                                               : v.i != static_cast<int>(c.threshold);
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
    const AnimatorState& s = m_controller->states[static_cast<size_t>(m_current.state)];
    float len = s.length();
    float now = m_current.time / len;
    if (!s.loop || t.exitTime >= 1.0f) return now >= t.exitTime;
    // In a looping state an exit time below one comes round once per loop: the step
    // must cross it, so conditions met later wait for the next loop's mark.
    float before = m_current.prevTime / len;
    float mark = std::floor(now) + t.exitTime;
    if (mark > now) mark -= 1.0f;
    return mark >= 0.0f && before < mark;
}

void Animator::TakeTransition(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (m_controller->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameter::Type::Trigger)
            m_params[static_cast<size_t>(c.parameter)].b = false;
    StartBlend(t.to, t.duration, t.offset);
}

// --- events ----------------------------------------------------------------------------

void Animator::FireEvents(const Playback& p, uint32_t serial) {
    const AnimatorState& s = m_controller->states[static_cast<size_t>(p.state)];
    const AnimationClip* clip = s.clip.get();
    if (!clip || clip->events.empty() || p.time < p.prevTime) return;
    const float len = clip->length;
    float from = p.prevTime, to = p.time;
    int firstPass = 0, lastPass = 0;
    if (s.loop) {
        lastPass = static_cast<int>(std::floor(to / len));
        firstPass = std::max(static_cast<int>(std::floor(from / len)), lastPass - MAX_LOOP_PASSES);
    } else {
        if (from > len) return;
        to = std::min(to, len);
    }
    // Events at (from, to]; at `from` too on the first step of a state, so an event at
    // the start time of a Play fires.
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        const float base = static_cast<float>(pass) * len;
        for (size_t i = 0; i < clip->events.size(); ++i) {
            const float at = base + clip->events[i].time;
            if (at > to) break;
            if (at < from || (at == from && !p.entered)) continue;
            m_binding.FireEvent(p.state, i);
            // A handler that jumps the animator or turns it off ends this step's events.
            if (m_serial != serial || m_hasPendingController || !IsActiveAndEnabled()) return;
        }
    }
}

// --- root motion -----------------------------------------------------------------------

void Animator::RootStep(const Playback& p, Vec3& dp, Quat& dq) const {
    dp = Vec3::Zero();
    dq = Quat::Identity();
    if (p.state < 0) return;
    const AnimatorState& s = m_controller->states[static_cast<size_t>(p.state)];
    const AnimationClip* clip = s.clip.get();
    if (!clip || !clip->hasRootMotion() || p.time <= p.prevTime) return;
    // Each piece's displacement is taken in the frame the root had turned to at its start.
    auto piece = [&](float ta, float tb) {
        Quat inv = clip->RootRotationAt(ta).Inverse();
        Vec3 move = inv * (clip->RootPositionAt(tb) - clip->RootPositionAt(ta));
        dp += dq * move;
        dq = dq * (inv * clip->RootRotationAt(tb));
    };
    const float len = clip->length;
    if (!s.loop) {
        float ta = std::min(p.prevTime, len), tb = std::min(p.time, len);
        if (tb > ta) piece(ta, tb);
    } else {
        int lastPass = static_cast<int>(std::floor(p.time / len));
        int firstPass = std::max(static_cast<int>(std::floor(p.prevTime / len)), lastPass - MAX_LOOP_PASSES);
        for (int pass = firstPass; pass <= lastPass; ++pass) {
            float base = static_cast<float>(pass) * len;
            float ta = std::max(p.prevTime, base) - base, tb = std::min(p.time, base + len) - base;
            if (tb > ta) piece(ta, std::min(tb, len));
        }
    }
    dq = dq.Normalized();
}

void Animator::ApplyRootMotion(const Playback& a, const Playback& b, float weight) {
    Vec3 dp;
    Quat dq;
    RootStep(a, dp, dq);
    if (b.state >= 0) {
        Vec3 dpB;
        Quat dqB;
        RootStep(b, dpB, dqB);
        dp = Vec3::LerpUnclamped(dp, dpB, weight);
        dq = Quat::Slerp(dq, dqB, weight);
    }
    Transform& tr = transform();
    const Quat rotation = tr.rotation();
    m_deltaPosition = rotation * Vec3::Scale(dp, tr.lossyScale());
    m_rootPosition = tr.position() + m_deltaPosition;
    m_rootRotation = rotation * dq;
    m_deltaRotation = m_rootRotation * rotation.Inverse();
    if (!m_applyRootMotion) return;
    bool handled = false;
    const auto& list = gameObject().components();
    // By index: a handler may add components to the object.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c == this || c->IsDestroyed() || !c->enabled() || !c->WantsAnimatorMove()) continue;
        handled = true;
        c->OnAnimatorMove();
    }
    if (!handled && (dp != Vec3::Zero() || dq != Quat::Identity()))
        tr.SetPositionAndRotation(m_rootPosition, m_rootRotation);
}

}  // namespace Engine
