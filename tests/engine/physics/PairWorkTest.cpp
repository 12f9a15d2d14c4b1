// How much work the physics world makes of pairs: bodies that cannot touch form no pair at
// all, trigger pairs are decided by an overlap test that must agree with the shapes' true
// distance (and follow a collider turned into a trigger or back), and pairs that come and go
// reuse the physics library's blocks.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsAllocations.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace Engine;
using PhysicsTest::ContactLog;

namespace {

TEST(PhysicsPairWork, BodiesWhoseLayersDoNotMeetFormNoPairUntilTheLayerChanges) {
    PhysicsTest::Scene s;
    s.world().settings().SetLayersCollide(8, 13, false);
    GameObject* a = s.Object("A", {0.0f, 1.0f, 0.0f}, 8);
    s.Box(a, {1.0f, 1.0f, 1.0f});
    s.Body(a, true, false);
    GameObject* b = s.Object("B", {0.3f, 1.0f, 0.0f}, 13);
    s.Box(b, {1.0f, 1.0f, 1.0f});
    s.Body(b, false, false);
    ContactLog* log = s.Log(b);
    s.Frames(3);
    EXPECT_EQ(s.physics().stats().broadphasePairs, 0);
    EXPECT_TRUE(log->events.empty());

    b->SetLayer(8);
    s.Frames(2);
    EXPECT_EQ(s.physics().stats().broadphasePairs, 1);
    EXPECT_EQ(log->Count("collision+ A"), 1);

    // An ignored pair of colliders forms no pair either.
    s.physics().IgnoreCollision(*a->GetComponent<Collider>(), *b->GetComponent<Collider>());
    s.Frames(2);
    EXPECT_EQ(s.physics().stats().broadphasePairs, 0);
    EXPECT_EQ(log->Count("collision- A"), 1);
}

struct OverlapCase {
    const char* name;
    Vec3 ballCentre;  // a ball of radius 0.5 by a 2 x 2 x 2 trigger box at the origin
    bool touches;
};

class PhysicsTriggerOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Near a corner the box test alone cannot tell (the ball's bounds overlap the box on every
// axis): the distance decides, margins included.
TEST_P(PhysicsTriggerOverlap, TouchesExactlyWhenTheShapesOverlap) {
    const OverlapCase& c = GetParam();
    PhysicsTest::Scene s;
    GameObject* zone = s.Object("Zone", {0.0f, 0.0f, 0.0f});
    s.Box(zone, {2.0f, 2.0f, 2.0f}, true);
    ContactLog* log = s.Log(zone);
    GameObject* ball = s.Object("Ball", c.ballCentre);
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    s.Body(ball, true, false);
    s.Frames(3);
    EXPECT_EQ(log->Count("trigger+ Ball"), c.touches ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsTriggerOverlap,
                         ::testing::Values(OverlapCase{"centre inside", {0.9f, 0.0f, 0.0f}, true},
                                           OverlapCase{"face, overlapping", {1.4f, 0.0f, 0.0f}, true},
                                           OverlapCase{"face, apart", {1.7f, 0.0f, 0.0f}, false},
                                           OverlapCase{"edge, overlapping", {1.3f, 0.0f, 1.3f}, true},
                                           OverlapCase{"edge, apart", {1.45f, 0.0f, 1.45f}, false},
                                           OverlapCase{"corner, apart", {1.35f, 1.35f, 1.35f}, false}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ' || ch == ',') ch = '_';
                             return n;
                         });

TEST(PhysicsPairWork, ATriggerTellsTheCollidersOfABodyApart) {
    PhysicsTest::Scene s;
    GameObject* zone = s.Object("Zone", {0.0f, 1.0f, 0.0f});
    s.Box(zone, {2.0f, 2.0f, 2.0f}, true);
    ContactLog* log = s.Log(zone);
    GameObject* body = s.Object("Body", {-3.0f, 1.0f, 0.0f});
    s.Box(body, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = s.Body(body, true, false);
    GameObject* nose = s.Object("Nose", {1.5f, 0.0f, 0.0f}, 0, &body->transform());
    s.Box(nose, {0.5f, 0.5f, 0.5f});
    s.Frames(2);
    rb->MovePosition({-2.2f, 1.0f, 0.0f});  // the nose in, the body out
    s.Frames(2);
    EXPECT_EQ(log->Count("trigger+ Nose"), 1);
    EXPECT_EQ(log->Count("trigger+ Body"), 0);
    rb->MovePosition({0.0f, 1.0f, 0.0f});
    s.Frames(2);
    EXPECT_EQ(log->Count("trigger+ Body"), 1);
    rb->MovePosition({6.0f, 1.0f, 0.0f});
    s.Frames(2);
    EXPECT_EQ(log->Count("trigger- Body"), 1);
    EXPECT_EQ(log->Count("trigger- Nose"), 1);
}

struct ToggleCase {
    const char* name;
    bool toggleTheBodys;  // the kinematic body's collider turns, rather than the static one
};

class PhysicsTriggerToggle : public ::testing::TestWithParam<ToggleCase> {};

// A collider that turns into a trigger, or back, is tested as one from the next step on
// (its collision object, which tells the narrow phase it is a trigger, is made again).
TEST_P(PhysicsTriggerToggle, AColliderTurningIntoATriggerAndBackStartsAndEndsItsEvents) {
    const ToggleCase& c = GetParam();
    PhysicsTest::Scene s;
    GameObject* post = s.Object("Post", {0.0f, 1.0f, 0.0f});
    BoxCollider* postBox = s.Box(post, {1.0f, 2.0f, 1.0f});
    ContactLog* log = s.Log(post);
    GameObject* mover = s.Object("Mover", {0.3f, 1.0f, 0.0f});
    BoxCollider* moverBox = s.Box(mover, {1.0f, 1.0f, 1.0f});
    s.Body(mover, true, false);
    BoxCollider* turning = c.toggleTheBodys ? moverBox : postBox;
    s.Frames(3);  // a kinematic body and a static collider, both solid: no contact
    EXPECT_TRUE(log->events.empty()) << c.name;

    turning->SetTrigger(true);
    s.Frames(3);
    EXPECT_EQ(log->events, std::vector<std::string>{"trigger+ Mover"}) << c.name;

    turning->SetTrigger(false);
    s.Frames(3);
    EXPECT_EQ(log->events, (std::vector<std::string>{"trigger+ Mover", "trigger- Mover"})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsTriggerToggle,
                         ::testing::Values(ToggleCase{"StaticCollider", false}, ToggleCase{"BodysCollider", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bodies meeting again and again: the library's blocks for their pairs (collision
// algorithms' caches and arrays) come back from the free lists, not from the heap.
TEST(PhysicsPairWork, PairsThatFormAgainReuseTheLibrarysBlocks) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the library's blocks come from the heap under AddressSanitizer";
#endif
    PhysicsTest::Scene s;
    s.Ground();
    std::vector<GameObject*> movers;
    for (int i = 0; i < 6; ++i) {
        GameObject* go = s.Object("Mover", {static_cast<float>(i) * 1.5f - 4.0f, 0.5f, -3.0f});
        s.Box(go, {1.0f, 1.0f, 1.0f});
        GameObject* arm = s.Object("Arm", {0.0f, 0.0f, 0.8f}, 0, &go->transform());
        s.Box(arm, {0.3f, 0.3f, 0.6f});
        s.Body(go, false, false);
        movers.push_back(go);
    }
    for (int i = 0; i < 6; ++i) {
        GameObject* go = s.Object("Standing", {static_cast<float>(i) * 1.5f - 4.0f, 0.5f, 0.0f});
        s.Box(go, {1.0f, 1.0f, 1.0f}, i % 2 == 0);  // every other one a trigger
    }
    // The movers are carried through the standing row and back; the second time is counted.
    auto sweep = [&] {
        for (int f = 0; f < 120; ++f) {
            float z = f < 60 ? -3.0f + 0.1f * static_cast<float>(f) : 3.0f - 0.1f * static_cast<float>(f - 60);
            for (size_t i = 0; i < movers.size(); ++i)
                movers[i]->transform().SetPosition({static_cast<float>(i) * 1.5f - 4.0f, 0.5f, z});
            s.Frames(1);
        }
    };
    sweep();
    PhysicsAllocations::Reset();
    PhysicsAllocations::SetCounting(true);
    sweep();
    PhysicsAllocations::SetCounting(false);
    EXPECT_GT(PhysicsAllocations::Requests(), 0u);  // the library did ask
    EXPECT_EQ(PhysicsAllocations::Count(), 0u);     // and the heap was not asked
}

}  // namespace
