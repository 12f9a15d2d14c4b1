#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/JsonData.h"
#include "support/ScopedAssetsRoot.h"
#include "tests/engine/platform/ScratchDir.h"

using namespace Engine;

namespace {
std::shared_ptr<const AnimationClip> Clip(const std::string& json, std::string* errorOut = nullptr) {
    Data data;
    std::string error;
    EXPECT_TRUE(ParseJson(json, data, error)) << error;
    auto clip = ParseAnimationClip(data, "test", error);
    if (errorOut) *errorOut = error;
    return clip;
}

float AngleAboutZ(const Quat& q) {
    float angle;
    Vec3 axis;
    q.ToAngleAxis(angle, axis);
    return axis.z < 0.0f ? -angle : angle;
}
}  // namespace

TEST(AnimationClip, SamplesRotationAndPositionKeysLinearAndEased) {
    auto clip = Clip(R"({"length": 2, "tracks": [
        {"path": "A", "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 80]}],
                      "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [4, 0, 0]}]},
        {"path": "B", "interpolation": "smooth",
                      "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 80]}]}]})");
    ASSERT_TRUE(clip);
    const BoneTrack& linear = clip->tracks[0];
    const BoneTrack& eased = clip->tracks[1];
    struct Case {
        float t, linearDeg, easedDeg, x;
    } cases[] = {
        {-1.0f, 0.0f, 0.0f, 0.0f},    // before the first key: holds it
        {0.25f, 20.0f, 12.5f, 0.5f},  // smooth step of 0.25 is 0.15625
        {0.5f, 40.0f, 40.0f, 1.0f},  {0.75f, 60.0f, 67.5f, 1.5f},
        {1.5f, 80.0f, 80.0f, 3.0f},  // after the last key: holds it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(AngleAboutZ(AnimationClip::Sample(linear.rotation, linear.interpolation, c.t)), c.linearDeg, 1e-3f);
        EXPECT_NEAR(AngleAboutZ(AnimationClip::Sample(eased.rotation, eased.interpolation, c.t)), c.easedDeg, 1e-3f);
        EXPECT_NEAR(AnimationClip::Sample(linear.position, linear.interpolation, c.t).x, c.x, 1e-5f);
    }
}

TEST(AnimationClip, TrackSamplesThroughArcsAndCursorGiveThePlainSampleBitForBit) {
    // Keys that take the far way round (a negated end), two nearly equal keys (blended
    // linearly) and a wide turn; times that play on, loop back, jump, stop and leave the keys.
    auto clip = Clip(R"({"length": 3, "tracks": [
        {"path": "A", "rotation": [{"time": 0.2, "value": [0, 0, 0]},
                                   {"time": 0.9, "value": [0, -0.3826834, 0, -0.9238795]},
                                   {"time": 1.5, "value": [0, 0.3827, 0, 0.9238795]},
                                   {"time": 2.5, "value": [170, 40, 10]}],
                      "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 2, 3]},
                                   {"time": 3, "value": [-4, 0, 1]}]},
        {"path": "B", "interpolation": "smooth",
                      "rotation": [{"time": 0, "value": [10, 0, 0]}, {"time": 3, "value": [0, 90, 45]}]}]})");
    ASSERT_TRUE(clip);
    const float times[] = {0.0f,  0.1f, 0.2f, 0.35f, 0.9f,  0.95f, 1.2f, 1.2f,  1.49f, 2.0f,
                           2.99f, 3.0f, 0.5f, 2.6f,  -1.0f, 1.0f,  4.0f, 0.21f, NAN,   1.7f};
    auto bits = [](const auto& v) {
        std::array<uint32_t, sizeof(v) / 4> b;
        std::memcpy(b.data(), &v, sizeof(v));
        return b;
    };
    for (const BoneTrack& track : clip->tracks) {
        KeyCursor rotation, position;
        for (float t : times) {
            SCOPED_TRACE(track.path + " at " + std::to_string(t));
            EXPECT_EQ(bits(track.SampleRotation(t, rotation)),
                      bits(AnimationClip::Sample(track.rotation, track.interpolation, t)));
            EXPECT_EQ(bits(track.SamplePosition(t, position)),
                      bits(AnimationClip::Sample(track.position, track.interpolation, t)));
        }
    }
}

TEST(AnimationClip, ReadsQuaternionKeysRootMotionAndSortsEvents) {
    auto clip = Clip(R"({"length": 1, "loop": true,
        "tracks": [{"path": "A", "rotation": [{"time": 0, "value": [0, 0.7071068, 0, 0.7071068]}]}],
        "root": {"position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 2]}]},
        "events": [{"time": 0.75, "function": "Late"}, {"time": 0.25, "function": "Early"}]})");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->loop);
    EXPECT_LT(Quat::Angle(clip->tracks[0].rotation[0].value, Quat::Euler(0, 90, 0)), 0.01f);
    EXPECT_TRUE(clip->hasRootMotion());
    EXPECT_NEAR(clip->RootPositionAt(0.5f).z, 1.0f, 1e-6f);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].function, "Early");
    EXPECT_EQ(clip->events[1].function, "Late");
}

TEST(AnimationClip, BadDataNamesTheField) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([1, 2])", "must be a JSON object"},
        {R"({"loop": true})", "length: missing"},
        {R"({"length": 0})", "length: must be a positive"},
        {R"({"length": 1, "lenght": 2})", "lenght: unknown member"},
        {R"({"length": 1, "tracks": [{"path": "A"}]})", "tracks[0]: a track needs rotation or position keys"},
        {R"({"length": 1, "tracks": [{"path": "A", "rotation": [{"time": 0.5, "value": [0, 0, 0]},
            {"time": 0.25, "value": [0, 0, 0]}]}]})",
         "tracks[0].rotation[1].time: keys must have increasing times"},
        {R"({"length": 1, "tracks": [{"path": "A", "position": [{"time": 2, "value": [0, 0, 0]}]}]})",
         "tracks[0].position[0].time: outside the clip"},
        {R"({"length": 1, "tracks": [{"path": "A", "position": [{"time": 0, "value": [0, 0]}]}]})",
         "tracks[0].position[0].value: expected an array of 3 numbers"},
        {R"({"length": 1, "tracks": [{"path": "A", "interpolation": "cubic", "position": [{"time": 0, "value": [0, 0, 0]}]}]})",
         "tracks[0].interpolation: 'cubic' is not"},
        {R"({"length": 1, "events": [{"time": 0.5}]})", "events[0].function: missing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Clip(c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("animation clip 'test'"), std::string::npos) << error;
    }
}

TEST(AnimatorController, BadDataNamesTheField) {
    RegisterAnimationAssets();
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"states": []})", "states: a controller needs at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states named 'A'"},
        {R"({"parameters": [{"name": "p", "type": "string"}], "states": [{"name": "A"}]})",
         "parameters[0].type: 'string' is not bool, trigger, float or int"},
        {R"({"states": [{"name": "A", "clip": "anim/clips/NoSuchClip"}]})", "states[0].clip:"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: no state named 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "hasExitTime": true}]})",
         "transitions[0].to: no state named 'C'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "transitions[0]: a transition needs conditions or an exit time"},
        {R"({"parameters": [{"name": "go", "type": "bool"}], "states": [{"name": "A"}],
            "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "go", "mode": "trigger"}]}]})",
         "transitions[0].conditions[0].mode: 'trigger' does not fit parameter 'go'"},
        {R"({"parameters": [{"name": "v", "type": "float"}], "states": [{"name": "A"}],
            "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "v", "mode": "greater"}]}]})",
         "conditions[0].value: missing"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A",
            "conditions": [{"parameter": "nope", "mode": "true"}]}]})",
         "no parameter named 'nope'"},
    };
    for (const Case& c : cases) {
        Data data;
        std::string error;
        ASSERT_TRUE(ParseJson(c.json, data, error)) << error;
        EXPECT_FALSE(ParseAnimatorController(data, "test", error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AnimatorController, NameHashIsStableFnv1a) {
    EXPECT_EQ(AnimatorNameHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(AnimatorNameHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_NE(AnimatorNameHash("Attack 01"), AnimatorNameHash("Attack 02"));
}

TEST(AnimationFiles, FaultsOfAFileNameTheKindAndTheFile) {
    EngineTest::ScratchDir dir;
    EngineTest::WriteFile(dir / "broken.json", "{\"length\": ");
    EngineTest::WriteFile(dir / "empty.json", "{}");
    TestSupport::ScopedAssetsRoot root(dir.path());
    using Load = bool (*)(const std::string&, std::string&);
    const Load clip = [](const std::string& p, std::string& e) { return LoadAnimationClipFile(p, e) != nullptr; };
    const Load controller = [](const std::string& p, std::string& e) {
        return LoadAnimatorControllerFile(p, e) != nullptr;
    };
    struct Case {
        Load load;
        const char* path;
        const char* named;  // the start of the message
        const char* fault;  // what went wrong, further on
    } cases[] = {
        {clip, "missing", "animation clip 'missing':", "file not found"},
        {clip, "broken", "animation clip 'broken':", "parse"},
        {clip, "empty", "animation clip 'empty':", "length: missing"},
        {controller, "missing", "animator controller 'missing':", "file not found"},
        {controller, "broken", "animator controller 'broken':", "parse"},
        {controller, "empty", "animator controller 'empty':", "states: a controller needs at least one state"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(c.load(c.path, error)) << c.path;
        EXPECT_EQ(error.rfind(c.named, 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}
