#include "engine/anim/AnimatorBinding.h"

#include <algorithm>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {
constexpr uint8_t ROTATION = 1;
constexpr uint8_t POSITION = 2;

Transform* FindBone(GameObject& owner, const std::string& path) {
    if (path.empty() || path == ".") return &owner.transform();
    return owner.transform().Find(path);
}
}  // namespace

void AnimatorBinding::Clear() {
    m_controller = nullptr;
    m_bones.clear();
    m_stateTrackBase.clear();
    m_trackBones.clear();
    m_cursors.clear();
    m_stateEventBase.clear();
    m_eventRanges.clear();
    m_receivers.clear();
    m_restPose.clear();
    m_poseA.clear();
    m_poseB.clear();
    m_componentCount = 0;
    m_lostBone = false;
}

int AnimatorBinding::BoneIndex(const std::string& path) const {
    for (size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].path == path) return static_cast<int>(i);
    return -1;
}

void AnimatorBinding::Bind(GameObject& owner, const AnimatorController& controller) {
    Clear();
    m_controller = &controller;
    for (const AnimatorState& state : controller.states) {
        m_stateTrackBase.push_back(static_cast<uint32_t>(m_trackBones.size()));
        if (!state.clip) continue;
        for (const BoneTrack& track : state.clip->tracks) {
            int bone = BoneIndex(track.path);
            if (bone < 0) {
                Transform* t = FindBone(owner, track.path);
                if (!t) {
                    Log::Warning("animator on '" + owner.Path() + "': clip '" + state.clip->name + "' animates '" +
                                 track.path + "', which is not below the object");
                }
                bone = static_cast<int>(m_bones.size());
                m_bones.push_back({t, track.path});
                m_restPose.push_back(
                    {t ? t->localRotation() : Quat::Identity(), t ? t->localPosition() : Vec3::Zero()});
            }
            m_trackBones.push_back(bone);
        }
    }
    m_cursors.resize(2 * m_trackBones.size());
    m_poseA.resize(m_bones.size());
    m_poseB.resize(m_bones.size());
    BindReceivers(owner, true);
}

void AnimatorBinding::RebindLostBones(GameObject& owner) {
    m_lostBone = false;
    for (size_t i = 0; i < m_bones.size(); ++i) {
        Bone& bone = m_bones[i];
        if (bone.transform || bone.transform.Id().IsNull()) continue;
        Transform* t = FindBone(owner, bone.path);
        bone.transform = t;
        if (t) m_restPose[i] = {t->localRotation(), t->localPosition()};
    }
}

void AnimatorBinding::RefreshReceivers(GameObject& owner) {
    if (owner.components().size() != m_componentCount) BindReceivers(owner, false);
}

void AnimatorBinding::BindReceivers(GameObject& owner, bool warn) {
    m_stateEventBase.clear();
    m_eventRanges.clear();
    m_receivers.clear();
    m_componentCount = owner.components().size();
    const TypeRegistry& registry = TypeRegistry::Get();
    for (const AnimatorState& state : m_controller->states) {
        m_stateEventBase.push_back(static_cast<uint32_t>(m_eventRanges.size()));
        if (!state.clip) continue;
        for (const AnimationEvent& ev : state.clip->events) {
            Range range{static_cast<uint32_t>(m_receivers.size()), 0};
            for (const auto& c : owner.components()) {
                if (c->IsDestroyed()) continue;
                const TypeInfo* type = registry.FindFor(*c);
                if (const MethodInfo* m = type ? type->FindMethod(ev.function) : nullptr) {
                    m_receivers.push_back({c.get(), m});
                    ++range.count;
                }
            }
            if (range.count == 0 && warn) {
                Log::Warning("animator on '" + owner.Path() + "': event '" + ev.function + "' of clip '" +
                             state.clip->name + "' has no receiver on the object");
            }
            m_eventRanges.push_back(range);
        }
    }
}

void AnimatorBinding::SamplePose(int state, float t, std::vector<Pose>& out) {
    std::copy(m_restPose.begin(), m_restPose.end(), out.begin());
    if (state < 0) return;
    const AnimationClip* clip = m_controller->states[static_cast<size_t>(state)].clip.get();
    if (!clip) return;
    const size_t base = m_stateTrackBase[static_cast<size_t>(state)];
    const int* bones = m_trackBones.data() + base;
    KeyCursor* cursors = m_cursors.data() + 2 * base;
    for (size_t k = 0; k < clip->tracks.size(); ++k) {
        const BoneTrack& track = clip->tracks[k];
        Pose& pose = out[static_cast<size_t>(bones[k])];
        if (!track.rotation.empty()) {
            pose.rotation = track.SampleRotation(t, cursors[2 * k]);
            pose.channels |= ROTATION;
        }
        if (!track.position.empty()) {
            pose.position = track.SamplePosition(t, cursors[2 * k + 1]);
            pose.channels |= POSITION;
        }
    }
}

void AnimatorBinding::WritePose(int stateA, float ta, int stateB, float tb, float weight) {
    SamplePose(stateA, ta, m_poseA);
    const bool blend = stateB >= 0 && weight > 0.0f;
    if (blend) SamplePose(stateB, tb, m_poseB);
    for (size_t i = 0; i < m_bones.size(); ++i) {
        Pose pose = m_poseA[i];
        if (blend) {
            const Pose& b = m_poseB[i];
            pose.rotation = Quat::Slerp(pose.rotation, b.rotation, weight);
            pose.position = Vec3::LerpUnclamped(pose.position, b.position, weight);
            pose.channels |= b.channels;
        }
        if (pose.channels == 0) continue;  // neither state animates it: code may pose it freely
        Transform* t = m_bones[i].transform.Get();
        if (!t) {
            if (!m_bones[i].transform.Id().IsNull()) m_lostBone = true;
            continue;
        }
        t->SetLocalPose(pose.channels & ROTATION ? &pose.rotation : nullptr,
                        pose.channels & POSITION ? &pose.position : nullptr);
    }
}

void AnimatorBinding::FireEvent(int state, size_t eventIndex) {
    const Range range = m_eventRanges[m_stateEventBase[static_cast<size_t>(state)] + eventIndex];
    for (uint32_t i = range.begin; i < range.begin + range.count; ++i) {
        // A handler may add components (rebinding the list next frame), never during this loop.
        const Receiver& r = m_receivers[i];
        if (Component* c = r.component.Get(); c && !c->IsDestroyed()) r.method->call(*c);
    }
}

}  // namespace Engine
