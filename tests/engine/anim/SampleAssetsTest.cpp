// The sample animator and sound of the assets folder, read through the field registry
// the way scene and template files are.
#include <gtest/gtest.h>

#include "AnimTestScene.h"
#include "engine/app/EngineTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/ObjectBuilder.h"

using namespace Engine;

TEST(SampleAssets, AWaverBuiltFromDataWavesOnItsTriggerAndBeeps) {
    RegisterEngineTypes();
    TypeRegistry::Get().Register<AnimTest::EventCounter>("EventCounter");
    World world;
    AnimationSystem animation;
    AudioSystem audio;
    Data entry;
    std::string error;
    ASSERT_TRUE(ParseJson(R"({"name": "Waver", "components": [
        {"type": "Animator", "m_controller": "anim/controllers/Sample", "m_applyRootMotion": true, "m_speed": 1},
        {"type": "EventCounter"},
        {"type": "AudioSource", "m_clip": "sounds/beep", "m_pitch": 2, "m_volume": 0.5, "m_loop": false,
         "m_playOnAwake": true}],
        "children": [{"name": "Body", "children": [{"name": "Arm_L"}]}]})",
                          entry, error))
        << error;
    world.BeginConstruction();
    ObjectBuilder builder("test template");
    GameObject* waver = builder.BuildTemplate(entry, nullptr);
    world.EndConstruction();
    ASSERT_TRUE(waver) << builder.error();

    auto* animator = waver->GetComponent<Animator>();
    auto* counter = waver->GetComponent<AnimTest::EventCounter>();
    auto* source = waver->GetComponent<AudioSource>();
    ASSERT_TRUE(animator && counter && source);
    EXPECT_TRUE(animator->applyRootMotion());
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->frequency, 22050);
    EXPECT_FLOAT_EQ(source->pitch(), 2.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->isPlaying());  // played on awake

    animation.Advance(0.5f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
    animator->SetTrigger("Wave");
    for (int i = 0; i < 60; ++i) animation.Advance(1.0f / 60.0f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Wave"));
    EXPECT_EQ(counter->actions, 1);
    Transform* arm = waver->transform().Find("Body/Arm_L");
    EXPECT_GT(arm->localEulerAngles().z, 100.0f);

    // The 0.12 s beep at pitch 2 is over after 0.06 s of real time.
    audio.Mix(0.0f);
    audio.Mix(0.0625f);
    EXPECT_FALSE(source->isPlaying());
}

TEST(SampleAssets, BadFieldValuesNameTheAsset) {
    RegisterEngineTypes();
    World world;
    struct {
        const char* component;
        const char* message;
    } cases[] = {
        {R"({"type": "Animator", "m_controller": "anim/controllers/Missing"})", "anim/controllers/Missing"},
        {R"({"type": "AudioSource", "m_clip": "sounds/missing"})", "sounds/missing"},
        {R"({"type": "AudioSource", "m_pitch": "high"})", "expected a number"},
    };
    for (const auto& c : cases) {
        Data entry;
        std::string error;
        ASSERT_TRUE(ParseJson(std::string(R"({"name": "X", "components": [)") + c.component + "]}", entry, error));
        world.BeginConstruction();
        ObjectBuilder builder("test template");
        GameObject* built = builder.BuildTemplate(entry, nullptr);
        world.EndConstruction();
        EXPECT_FALSE(built);
        EXPECT_NE(builder.error().find(c.message), std::string::npos) << builder.error();
    }
}
