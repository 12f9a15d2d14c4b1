#pragma once
// A model (Model/Body/Arm_L) in a world of its own, and clip files written to a
// temporary assets folder, for the animator tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/JsonData.h"

namespace AnimTest {

/// Counts the animation events that reach it.
class EventCounter : public Engine::Component {
public:
    static void Describe(Engine::TypeInfo& t) {
        t.Method("AnimEvent_Action", &EventCounter::AnimEvent_Action)
            .Method("AnimEvent_Next", &EventCounter::AnimEvent_Next);
    }
    void AnimEvent_Action() { ++actions; }
    void AnimEvent_Next() { ++nexts; }
    int actions = 0;
    int nexts = 0;
};

class AnimScene : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("corps_anim_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::create_directories(m_dir);
        m_oldRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(m_dir.string());
        Engine::Resources::UnloadAll();
        Engine::RegisterAnimationAssets();
        Engine::TypeRegistry::Get().Register<EventCounter>("EventCounter");
        model = world.CreateObject("Model");
        body = world.CreateObject("Body", &model->transform());
        arm = world.CreateObject("Arm_L", &body->transform());
    }
    void TearDown() override {
        Engine::Resources::UnloadAll();
        Engine::Resources::SetRoot(m_oldRoot);
        std::filesystem::remove_all(m_dir);
    }

    /// Writes anim/clips/<name>.json.
    void WriteClip(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(m_dir / "anim/clips");
        std::ofstream(m_dir / "anim/clips" / (name + ".json")) << json;
    }
    std::shared_ptr<const Engine::AnimatorController> Controller(const std::string& json) {
        Engine::Data data;
        std::string error;
        EXPECT_TRUE(Engine::ParseJson(json, data, error)) << error;
        auto c = Engine::ParseAnimatorController(data, "test", error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    /// An animator on the model playing `controllerJson`.
    Engine::Animator* AddAnimator(const std::string& controllerJson) {
        auto* a = model->AddComponent<Engine::Animator>();
        a->SetController(Controller(controllerJson));
        return a;
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) system.Advance(dt);
    }

    Engine::World world;
    Engine::AnimationSystem system;
    Engine::GameObject* model = nullptr;
    Engine::GameObject* body = nullptr;
    Engine::GameObject* arm = nullptr;

private:
    std::filesystem::path m_dir;
    std::string m_oldRoot;
};

/// Signed turn about +z in degrees.
inline float AngleAboutZ(const Engine::Quat& q) {
    float angle;
    Engine::Vec3 axis;
    q.ToAngleAxis(angle, axis);
    return axis.z < 0.0f ? -angle : angle;
}

}  // namespace AnimTest
