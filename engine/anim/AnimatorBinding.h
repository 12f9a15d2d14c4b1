#pragma once
// What an Animator's controller is bound to on its object: the bone transforms its clips
// address (by handle, with the pose they had when bound) and the components whose
// methods the clip events call. Built when the controller is first evaluated so that a
// steady frame allocates nothing and looks nothing up by name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

class AnimatorController;
class Component;
class GameObject;
struct MethodInfo;

class AnimatorBinding {
public:
    /// Binds every bone and event of `controller` below `owner`; warns once about paths
    /// that find no bone and events that no component receives.
    void Bind(GameObject& owner, const AnimatorController& controller);
    void Clear();
    bool bound() const { return m_controller != nullptr; }

    /// Finds bones whose transform died again (a model swapped below the animator),
    /// keeping the rest pose of those still alive.
    void RebindLostBones(GameObject& owner);
    /// True when a bound bone read empty during the last WritePose.
    bool lostBone() const { return m_lostBone; }
    /// Rebuilds the event receivers when the owner's component list changed size.
    void RefreshReceivers(GameObject& owner);

    /// Writes state a's pose at clip time ta blended toward state b (or none: -1) at tb.
    void WritePose(int stateA, float ta, int stateB, float tb, float weight);
    /// Calls every receiver of event `eventIndex` of the clip of `state`.
    void FireEvent(int state, size_t eventIndex);

private:
    struct Bone {
        Handle<Transform> transform;
        std::string path;
    };
    struct Pose {
        Quat rotation;
        Vec3 position;
        uint8_t channels = 0;  // bit 0 rotation, bit 1 position
    };
    struct Receiver {
        Handle<Component> component;
        const MethodInfo* method = nullptr;
    };
    struct Range {
        uint32_t begin = 0, count = 0;
    };
    int BoneIndex(const std::string& path) const;
    void SamplePose(int state, float t, std::vector<Pose>& out);
    void BindReceivers(GameObject& owner, bool warn);

    const AnimatorController* m_controller = nullptr;
    std::vector<Bone> m_bones;
    std::vector<uint32_t> m_stateTrackBase;  // first entry of a state in m_trackBones
    std::vector<int> m_trackBones;           // bone of each track of each state's clip
    std::vector<KeyCursor> m_cursors;        // rotation and position cursor of each of those tracks
    std::vector<uint32_t> m_stateEventBase;  // first entry of a state in m_eventRanges
    std::vector<Range> m_eventRanges;        // receivers of each event of each state's clip
    std::vector<Receiver> m_receivers;
    std::vector<Pose> m_restPose;  // of each bone when bound, no channel set: where sampling starts
    std::vector<Pose> m_poseA, m_poseB;
    size_t m_componentCount = 0;
    bool m_lostBone = false;
};

}  // namespace Engine
