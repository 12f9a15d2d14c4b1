#include <gtest/gtest.h>

#include "AnimTestScene.h"
#include "support/VecNear.h"

using namespace Engine;

namespace {
/// Takes the root motion over when `wants` is set, recording what the animator handed it.
class RootMover : public Component {
public:
    bool WantsAnimatorMove() const override { return wants; }
    void OnAnimatorMove() override {
        ++moves;
        auto* a = gameObject().GetComponent<Animator>();
        delta += a->deltaPosition();
        root = a->rootPosition();
    }
    bool wants = true;
    int moves = 0;
    Vec3 delta;
    Vec3 root;
};

constexpr float EPS = 1e-4f;

class AnimatorEventsTest : public AnimTest::AnimScene {
protected:
    void SetUp() override {
        AnimScene::SetUp();
        counter = model->AddComponent<AnimTest::EventCounter>();
    }
    AnimTest::EventCounter* counter = nullptr;
};
}  // namespace

TEST_F(AnimatorEventsTest, AnEventFiresOnceEachTimePlaybackPassesIt) {
    WriteClip("Act", R"({"length": 1, "loop": true, "events": [{"time": 0.5, "function": "AnimEvent_Action"}]})");
    Animator* a = AddAnimator(R"({"states": [{"name": "Act", "clip": "anim/clips/Act"}]})");
    struct {
        float dt;
        int actions;  // calls so far
    } steps[] = {
        {0.8f, 1},   // one frame jumps over 0.5
        {0.2f, 1},   // 1.0
        {0.45f, 1},  // 1.45
        {0.1f, 2},   // 1.55: the next loop passes it again
        {0.9f, 2},   // 2.45
        {2.1f, 5},   // 4.55: a frame across three loops fires each pass
    };
    for (const auto& s : steps) {
        Step(s.dt);
        EXPECT_EQ(counter->actions, s.actions) << "at " << a->GetCurrentStateInfo().normalizedTime;
    }
}

TEST_F(AnimatorEventsTest, OneShotClipFiresItsStartAndEndEventsOnce) {
    WriteClip("Hit", R"({"length": 1, "events": [{"time": 0, "function": "AnimEvent_Action"},
                                                  {"time": 1, "function": "AnimEvent_Next"}]})");
    Animator* a = AddAnimator(R"({"states": [{"name": "Idle"}, {"name": "Hit", "clip": "anim/clips/Hit"}]})");
    Step(0.1f);
    a->Play("Hit");
    Step(0.5f);
    EXPECT_EQ(counter->actions, 1);
    EXPECT_EQ(counter->nexts, 0);
    Step(0.6f);
    EXPECT_EQ(counter->nexts, 1);
    Step(1.0f, 3);
    EXPECT_EQ(counter->actions, 1);
    EXPECT_EQ(counter->nexts, 1);
    a->Play("Hit");
    Step(0.1f);
    EXPECT_EQ(counter->actions, 2);
}

TEST_F(AnimatorEventsTest, RootMotionGoesToTheComponentThatWantsItElseMovesTheObject) {
    // Two metres forward per one-second loop; the model faces +x and is twice as big.
    WriteClip("Walk", R"({"length": 1, "loop": true,
        "root": {"position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 2]}]}})");
    model->transform().SetPositionAndRotation({1, 0, 1}, Quat::Euler(0, 90, 0));
    model->transform().SetLocalScale({2, 2, 2});
    Animator* a = AddAnimator(R"({"states": [{"name": "Walk", "clip": "anim/clips/Walk"}]})");
    auto* mover = model->AddComponent<RootMover>();
    struct {
        const char* name;
        bool applyRootMotion, wants;
        int moves;
        Vec3 objectMoved;
    } cases[] = {
        {"handed to the component", true, true, 6, {0, 0, 0}},
        {"no component wants it", true, false, 0, {6, 0, 0}},
        {"root motion off", false, true, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 start = model->transform().position();
        a->SetApplyRootMotion(c.applyRootMotion);
        mover->wants = c.wants;
        mover->moves = 0;
        mover->delta = {};
        Step(0.25f, 6);  // 1.5 s, across the loop's end
        EXPECT_EQ(mover->moves, c.moves);
        EXPECT_VEC_NEAR(model->transform().position() - start, c.objectMoved, EPS);
        EXPECT_VEC_NEAR(a->deltaPosition(), {1, 0, 0}, EPS);  // a quarter of 2 m, scaled by 2, along +x
        if (c.moves > 0) {
            EXPECT_VEC_NEAR(mover->delta, {6, 0, 0}, EPS);
            EXPECT_VEC_NEAR(mover->root, model->transform().position() + Vec3(1, 0, 0), EPS);
        }
    }
}

TEST_F(AnimatorEventsTest, RootTurnIsAboutTheModelsOwnUpAxisInTheWorld) {
    // A quarter turn about the root's up axis per one-second loop, on a model tipped onto its nose.
    WriteClip("Turn", R"({"length": 1, "loop": true,
        "root": {"rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}})");
    const Quat tipped = Quat::Euler(90, 0, 0);
    model->transform().SetPositionAndRotation({0, 0, 0}, tipped);
    Animator* a = AddAnimator(R"({"states": [{"name": "Turn", "clip": "anim/clips/Turn"}]})");
    a->SetApplyRootMotion(true);
    auto* mover = model->AddComponent<RootMover>();
    for (bool wants : {true, false}) {
        SCOPED_TRACE(wants ? "handed to the component" : "the animator turns the object");
        mover->wants = wants;
        const Quat before = model->transform().rotation();
        Step(0.25f);
        const Quat turn = Quat::AngleAxis(22.5f, before * Vec3::Up());
        EXPECT_NEAR(Quat::Angle(a->deltaRotation(), turn), 0.0f, 0.05f);
        EXPECT_NEAR(Quat::Angle(a->rootRotation(), turn * before), 0.0f, 0.05f);
        EXPECT_NEAR(Quat::Angle(model->transform().rotation(), wants ? before : a->rootRotation()), 0.0f, 0.05f);
    }
}

TEST_F(AnimatorEventsTest, RootMotionBlendsDuringACrossFade) {
    WriteClip("Walk", R"({"length": 1, "loop": true,
        "root": {"position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 1]}]}})");
    Animator* a = AddAnimator(R"({"states": [{"name": "Stand"}, {"name": "Walk", "clip": "anim/clips/Walk"}]})");
    a->SetApplyRootMotion(true);
    Step(0.1f);
    a->CrossFadeInFixedTime("Walk", 1.0f);
    Step(0.5f);
    // Walk moved 0.5 m during the step and weighs 0.5 at its end.
    EXPECT_VEC_NEAR(a->deltaPosition(), {0, 0, 0.25f}, EPS);
    EXPECT_VEC_NEAR(model->transform().position(), {0, 0, 0.25f}, EPS);
}
