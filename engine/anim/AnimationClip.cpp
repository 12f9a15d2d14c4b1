/*
 * Samples keyed rotations and positions at a given time, and builds clips from JSON data. Sampling
 * goes through one helper per value type, which finds the key segment and a blend factor in it,
 * then interpolates. Reading runs from ReadClip down to the keys and stops at the first failure,
 * which the shared AnimDataReader holds. The reading half enforces the strictly increasing times
 * that the segment search relies on, and prepares the arcs for rotation sampling.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimDataReader.h"
#include "engine/math/MathUtil.h"

namespace Engine {

namespace {
// Index of the first key later than t, searched from the cursor's segment first.
template <class Key>
size_t KeyAfter(const std::vector<Key>& keys, float t, KeyCursor* cursor) {
    if (cursor) {
        const size_t a = cursor->after;
        // The remembered index is kept only if keys[a - 1].time <= t < keys[a].time, with the
        // missing side skipped at either end. In a sorted list just one index fits, so a stale
        // cursor costs a search but does not change the result. The size test comes first because
        // the cursor may have been used on a longer list.
        if (a <= keys.size() && (a == 0 || keys[a - 1].time <= t) && (a == keys.size() || t < keys[a].time)) return a;
    }
    // The search is for strictly later times: with keys at 0, 1 and 2, t = 1 gives index 2, so a
    // time on a key belongs to the segment that key opens.
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const size_t i = static_cast<size_t>(after - keys.begin());
    if (cursor) cursor->after = static_cast<uint32_t>(i);
    return i;
}

// Index of the key segment holding t (at least two keys) and the blend factor inside it.
template <class Key>
size_t Segment(const std::vector<Key>& keys, KeyInterpolation mode, float t, float& u, KeyCursor* cursor) {
    size_t i = KeyAfter(keys, t, cursor);
    if (i == 0) {
        u = 0.0f;
        return 0;
    }
    // At or after the last key there is no later one, so the last segment is used with u = 1.
    // Returning size() - 2 keeps i + 1 valid for the callers, and is why two keys are needed.
    if (i == keys.size()) {
        u = 1.0f;
        return keys.size() - 2;
    }
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Here a.time <= t < b.time, so the divisor is above zero. Keys at 1 and 3 with t = 1.5 give u
    // = 0.25, which Smooth eases to 0.0625 * 2.5 = 0.15625.
    u = (t - a.time) / (b.time - a.time);
    if (mode == KeyInterpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return i - 1;
}

// A rotation key list sampled through the arcs between its keys when they were made (the
// same bits as the Slerp of the two keys, with the arc's set-up done once).
Quat SampleRotationKeys(const std::vector<RotationKey>& keys, const std::vector<QuatArc>& arcs, KeyInterpolation mode,
                        float t, KeyCursor* cursor) {
    if (keys.empty()) return Quat::Identity();
    if (keys.size() == 1) return keys[0].value;
    float u = 0.0f;
    size_t i = Segment(keys, mode, t, u, cursor);
    // Arcs are used only when there is one per pair of neighbouring keys; otherwise, as with the
    // empty list passed by Sample, the full Slerp is done. The test compares counts alone, so arcs
    // must be rebuilt whenever key values change.
    if (arcs.size() + 1 != keys.size()) return Quat::Slerp(keys[i].value, keys[i + 1].value, u);
    return arcs[i].At(Clamp01(u));  // Slerp clamps its factor the same way
}

Vec3 SamplePositionKeys(const std::vector<PositionKey>& keys, KeyInterpolation mode, float t, KeyCursor* cursor) {
    if (keys.empty()) return Vec3::Zero();
    if (keys.size() == 1) return keys[0].value;
    float u = 0.0f;
    size_t i = Segment(keys, mode, t, u, cursor);
    return Vec3::LerpUnclamped(keys[i].value, keys[i + 1].value, u);
}
}  // namespace

Quat AnimationClip::Sample(const std::vector<RotationKey>& keys, KeyInterpolation mode, float t) {
    return SampleRotationKeys(keys, {}, mode, t, nullptr);
}

Vec3 AnimationClip::Sample(const std::vector<PositionKey>& keys, KeyInterpolation mode, float t) {
    return SamplePositionKeys(keys, mode, t, nullptr);
}

Quat AnimationClip::RootRotationAt(float t) const {
    return SampleRotationKeys(rootRotation, rootRotationArcs, rootInterpolation, t, nullptr);
}

// For n keys this gives n - 1 arcs, arc i running from key i to key i + 1; no key or a single key
// gives an empty list.
std::vector<QuatArc> AnimationClip::MakeArcs(const std::vector<RotationKey>& keys) {
    std::vector<QuatArc> arcs;
    for (size_t i = 1; i < keys.size(); ++i) arcs.push_back(QuatArc::Between(keys[i - 1].value, keys[i].value));
    return arcs;
}

// Keep one cursor per key list: rotation and position keys may have different times, and sharing a
// cursor would make its remembered index miss more often.
Quat BoneTrack::SampleRotation(float t, KeyCursor& cursor) const {
    return SampleRotationKeys(rotation, rotationArcs, interpolation, t, &cursor);
}

Vec3 BoneTrack::SamplePosition(float t, KeyCursor& cursor) const {
    return SamplePositionKeys(position, interpolation, t, &cursor);
}

// --- reading ---------------------------------------------------------------------------

namespace {
bool ReadInterpolation(AnimDataReader& r, const Data& obj, KeyInterpolation& out) {
    std::string mode = "linear";
    if (!r.OptionalString(obj, "interpolation", mode)) return false;
    if (mode == "linear")
        out = KeyInterpolation::Linear;
    else if (mode == "smooth")
        out = KeyInterpolation::Smooth;
    else
        return r.Fail("interpolation", "'" + mode + "' is not \"linear\" or \"smooth\"");
    return true;
}

// Keys are {"time": t, "value": v}, with strictly increasing times inside [0, length].
template <class Key>
bool ReadKeys(AnimDataReader& r, const Data& list, float length, std::vector<Key>& out) {
    if (!list.IsArray() || list.size() == 0) return r.Fail("", "expected a non-empty array of keys");
    out.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        AnimDataReader::Scope scope(r, "[" + std::to_string(i) + "]");
        const Data& key = list[i];
        if (!r.CheckMembers(key, {"time", "value"})) return false;
        if (!r.RequiredNumber(key, "time", out[i].time)) return false;
        if (out[i].time < 0.0f || out[i].time > length) return r.Fail("time", "outside the clip [0, length]");
        // Equal times are refused too, since Segment divides by the gap between neighbours: times
        // 0, 0.5, 0.5 fail at index 2.
        if (i > 0 && out[i].time <= out[i - 1].time) return r.Fail("time", "keys must have increasing times");
        const Data* value = key.Find("value");
        if (!value) return r.Fail("value", "missing");
        if (!r.ReadValue(*value, "value", out[i].value)) return false;
    }
    return true;
}

bool ReadTrack(AnimDataReader& r, const Data& obj, float length, BoneTrack& track) {
    if (!r.CheckMembers(obj, {"path", "interpolation", "rotation", "position"})) return false;
    if (!r.RequiredString(obj, "path", track.path)) return false;
    if (!ReadInterpolation(r, obj, track.interpolation)) return false;
    if (const Data* keys = obj.Find("rotation")) {
        AnimDataReader::Scope scope(r, "rotation");
        if (!ReadKeys(r, *keys, length, track.rotation)) return false;
        track.rotationArcs = AnimationClip::MakeArcs(track.rotation);
    }
    if (const Data* keys = obj.Find("position")) {
        AnimDataReader::Scope scope(r, "position");
        if (!ReadKeys(r, *keys, length, track.position)) return false;
    }
    // ReadKeys refuses an empty array, so both lists are empty only when both members are absent.
    if (track.rotation.empty() && track.position.empty()) return r.Fail("", "a track needs rotation or position keys");
    return true;
}

// Unlike a track, a root without keys is accepted; hasRootMotion() is then false.
bool ReadRoot(AnimDataReader& r, const Data& obj, AnimationClip& clip) {
    if (!r.CheckMembers(obj, {"interpolation", "position", "rotation"})) return false;
    if (!ReadInterpolation(r, obj, clip.rootInterpolation)) return false;
    if (const Data* keys = obj.Find("position")) {
        AnimDataReader::Scope scope(r, "position");
        if (!ReadKeys(r, *keys, clip.length, clip.rootPosition)) return false;
    }
    if (const Data* keys = obj.Find("rotation")) {
        AnimDataReader::Scope scope(r, "rotation");
        if (!ReadKeys(r, *keys, clip.length, clip.rootRotation)) return false;
        clip.rootRotationArcs = AnimationClip::MakeArcs(clip.rootRotation);
    }
    return true;
}

bool ReadEvent(AnimDataReader& r, const Data& obj, float length, AnimationEvent& ev) {
    if (!r.CheckMembers(obj, {"time", "function"})) return false;
    if (!r.RequiredNumber(obj, "time", ev.time)) return false;
    if (ev.time < 0.0f || ev.time > length) return r.Fail("time", "outside the clip [0, length]");
    if (!r.RequiredString(obj, "function", ev.function)) return false;
    if (ev.function.empty()) return r.Fail("function", "empty method name");
    return true;
}

constexpr const char* CLIP_KIND = "animation clip";

bool ReadClip(AnimDataReader& r, const Data& data, AnimationClip& clip) {
    if (!data.IsObject()) return r.Fail("", "a clip must be a JSON object");
    if (!r.CheckMembers(data, {"length", "loop", "tracks", "root", "events"})) return false;
    // Read before tracks, root and events, because their times are checked against it.
    if (!r.RequiredNumber(data, "length", clip.length)) return false;
    // The negated comparison also rejects NaN. Finiteness is tested again because OptionalNumber
    // tested the double, before narrowing it to float.
    if (!(clip.length > 1e-4f) || !std::isfinite(clip.length))
        return r.Fail("length", "must be a positive number of seconds");
    if (!r.OptionalBool(data, "loop", clip.loop)) return false;
    if (const Data* tracks = data.Find("tracks")) {
        if (!tracks->IsArray()) return r.Fail("tracks", "expected an array");
        clip.tracks.resize(tracks->size());
        for (size_t i = 0; i < tracks->size(); ++i) {
            AnimDataReader::Scope scope(r, "tracks[" + std::to_string(i) + "]");
            if (!(*tracks)[i].IsObject()) return r.Fail("", "expected an object");
            if (!ReadTrack(r, (*tracks)[i], clip.length, clip.tracks[i])) return false;
        }
    }
    if (const Data* root = data.Find("root")) {
        AnimDataReader::Scope scope(r, "root");
        if (!root->IsObject()) return r.Fail("", "expected an object");
        if (!ReadRoot(r, *root, clip)) return false;
    }
    if (const Data* events = data.Find("events")) {
        if (!events->IsArray()) return r.Fail("events", "expected an array");
        clip.events.resize(events->size());
        for (size_t i = 0; i < events->size(); ++i) {
            AnimDataReader::Scope scope(r, "events[" + std::to_string(i) + "]");
            if (!(*events)[i].IsObject()) return r.Fail("", "expected an object");
            if (!ReadEvent(r, (*events)[i], clip.length, clip.events[i])) return false;
        }
        // Sorting waits until the events are read, so indices in messages match the file.
        // Stability keeps file order at equal times: A at 0.5, B at 0.2 and C at 0.5 become B, A,
        // C.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return true;
}
}  // namespace

std::shared_ptr<const AnimationClip> ParseAnimationClip(const Data& data, const std::string& name, std::string& error) {
    return ParseAnimData<AnimationClip>(data, name, CLIP_KIND, ReadClip, error);
}

// The path also becomes the clip's name, so messages about reading the file and about its content
// both show it.
std::shared_ptr<const AnimationClip> LoadAnimationClipFile(const std::string& path, std::string& error) {
    return LoadAnimDataFile<AnimationClip>(path, CLIP_KIND, ReadClip, error);
}

}  // namespace Engine
