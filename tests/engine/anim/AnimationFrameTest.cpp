// Animators and sounds as the engine's frame runs them: animation on game time at step 5,
// before the after-frame callbacks; audio on real time at step 7.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/engine/platform/ScratchDir.h"

using namespace Engine;

namespace {
// What an after-frame callback (a head look, say) sees of the animated pose.
class PoseWatcher : public Component {
public:
    void OnAfterUpdate() override { armZ = arm->localEulerAngles().z; }
    Transform* arm = nullptr;
    float armZ = 0.0f;
};
}  // namespace

TEST(AnimationFrame, AnimatorsRunOnScaledGameTimeAndSoundsOnRealTime) {
    EngineTest::ScratchDir dir;
    RuntimeConfig config;
    config.scene = "Sandbox";
    config.dataDir = dir / "data";
    Runtime runtime(config);
    std::string error;
    ASSERT_TRUE(runtime.Start(error)) << error;
    World& world = runtime.world();
    GameObject* model = world.CreateObject("Waver");
    world.CreateObject("Arm_L", &world.CreateObject("Body", &model->transform())->transform());
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(Resources::Load<AnimatorController>("anim/controllers/Sample", &error));
    ASSERT_TRUE(animator->controller()) << error;
    auto* watcher = model->AddComponent<PoseWatcher>();
    watcher->arm = model->transform().Find("Body/Arm_L");
    auto* source = model->AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>("sounds/beep", &error));

    runtime.RunFrame();
    Time::SetTimeScale(0.5f);  // from the next frame's delta on
    animator->SetTrigger("Wave");
    source->Play();
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) runtime.RunFrame();
    };
    run(5);
    EXPECT_TRUE(source->isPlaying());  // 4/60 s of the 0.12 s beep
    run(5);
    EXPECT_FALSE(source->isPlaying());  // 9/60 s of real time, though only 0.075 s of game time
    run(35);
    // The trigger's frame took the transition; 44 frames of 1/120 s of game time followed.
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Wave"));
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 44.0f / 120.0f, 1e-4f);
    // The after-frame pass saw this frame's pose (the arm moves about a degree a frame here).
    EXPECT_NEAR(watcher->armZ, watcher->arm->localEulerAngles().z, 1e-4f);
    EXPECT_GT(std::fabs(watcher->armZ - 150.0f), 5.0f);
    Time::SetTimeScale(1.0f);
}
