#pragma once
// A clip animates the bones of a model: local rotation and position keys per bone,
// addressed by the bone's path below the animator's object, an optional root-motion
// curve, and events that call a named method on the animator's object.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/QuatArc.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Data;

/// How values between two keys are found.
enum class KeyInterpolation { Linear, Smooth };

struct RotationKey {
    float time = 0.0f;
    Quat value;
};

struct PositionKey {
    float time = 0.0f;
    Vec3 value;
};

/// Where a key list was last sampled, so that the next sample (a clip playing on usually
/// lands in the same segment) starts looking there.
struct KeyCursor {
    uint32_t after = 0;  ///< index of the first key later than the last time sampled
};

/// The keys of one bone. Either list may be empty (that channel is not animated).
struct BoneTrack {
    std::string path;  ///< slash path from the animator's object; "" is the object itself
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<RotationKey> rotation;
    std::vector<PositionKey> position;
    /// The arc from each rotation key to the next, made when the clip is read.
    std::vector<QuatArc> rotationArcs;

    /// The same values as AnimationClip::Sample on the key lists, bit for bit.
    Quat SampleRotation(float t, KeyCursor& cursor) const;
    Vec3 SamplePosition(float t, KeyCursor& cursor) const;
};

/// A call of `function` on the animator's object when playback passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;  ///< seconds, > 0
    bool loop = false;
    std::vector<BoneTrack> tracks;
    /// Root displacement from the clip's start, in the animator object's local space.
    std::vector<PositionKey> rootPosition;
    /// Root turn from the clip's start, in the animator object's local space.
    std::vector<RotationKey> rootRotation;
    std::vector<QuatArc> rootRotationArcs;  ///< from each root rotation key to the next
    KeyInterpolation rootInterpolation = KeyInterpolation::Linear;
    std::vector<AnimationEvent> events;  ///< sorted by time

    bool hasRootMotion() const { return !rootPosition.empty() || !rootRotation.empty(); }

    /// Value of a key list at time t (clamped to the first and last keys).
    static Quat Sample(const std::vector<RotationKey>& keys, KeyInterpolation mode, float t);
    static Vec3 Sample(const std::vector<PositionKey>& keys, KeyInterpolation mode, float t);
    /// The arc from each key to the next.
    static std::vector<QuatArc> MakeArcs(const std::vector<RotationKey>& keys);
    Vec3 RootPositionAt(float t) const { return Sample(rootPosition, rootInterpolation, t); }
    Quat RootRotationAt(float t) const;
};

/// Builds a clip from its JSON data; nullptr and `error` (naming the field) when the data
/// is malformed. `name` is used in messages and kept as the clip's name.
std::shared_ptr<const AnimationClip> ParseAnimationClip(const Data& data, const std::string& name, std::string& error);
/// Reads a clip file of the assets folder ("anim/clips/Wave" finds anim/clips/Wave.json).
std::shared_ptr<const AnimationClip> LoadAnimationClipFile(const std::string& path, std::string& error);

}  // namespace Engine
