// A transform's change count is what physics and rendering compare with the count they
// kept to tell whether its world pose moved. Marking stops early below transforms whose
// count nobody has read since it moved, so each case reads a count in the middle of a
// sequence of moves and checks that the reader still sees the move after its read, and
// that the world pose followed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "support/VecNear.h"

using namespace Engine;

namespace {

// root (0,0,0) > child (0,1,0) > grandchild (0,0,1), and a separate root "other"; every
// pose and count read once, as after a frame.
struct Chain {
    Chain() {
        child->SetLocalPosition({0, 1, 0});
        grandchild->SetLocalPosition({0, 0, 1});
        for (Transform* t : {root, child, grandchild, other}) {
            t->changeCount();
            t->position();
        }
    }
    World world;
    Transform* root = &world.CreateObject("Root")->transform();
    Transform* child = &world.CreateObject("Child", root)->transform();
    Transform* grandchild = &world.CreateObject("Grandchild", child)->transform();
    Transform* other = &world.CreateObject("Other")->transform();
};

// A reader's kept count of a transform, taken at the read in the middle of a case.
struct Kept {
    Transform* transform;
    uint32_t count;
};
Kept Read(Transform* t) { return {t, t->changeCount()}; }

struct ChangeCase {
    const char* moves;
    std::function<Kept(Chain&)> run;  // moves, reads, then moves what it read again
    Vec3 position;                    // of the transform read, at the end
};

TEST(TransformChangeCount, AMoveAfterAReadIsSeenBelow) {
    const Quat turn = Quat::Euler(0, 90, 0);
    const ChangeCase cases[] = {
        {"the root moved twice, the grandchild read in between",
         [](Chain& c) {
             c.root->SetLocalPosition({1, 0, 0});
             Kept kept = Read(c.grandchild);
             c.root->SetLocalPosition({2, 0, 0});
             return kept;
         },
         {2, 1, 1}},
        {"the child moved after the root's move was read below it",
         [](Chain& c) {
             c.root->SetLocalPosition({1, 0, 0});
             Kept kept = Read(c.grandchild);
             c.child->SetLocalPosition({0, 2, 0});
             return kept;
         },
         {1, 2, 1}},
        {"the child's world pose computed before the grandchild was read",
         [](Chain& c) {
             c.root->SetLocalPosition({1, 0, 0});
             c.child->position();
             Kept kept = Read(c.grandchild);
             c.root->SetLocalPosition({2, 0, 0});
             return kept;
         },
         {2, 1, 1}},
        {"a pose written bone by bone, then the root posed",
         [&](Chain& c) {
             c.grandchild->SetLocalPose(&turn, nullptr);
             const Vec3 up{0, 3, 0};
             c.child->SetLocalPose(nullptr, &up);
             Kept kept = Read(c.grandchild);
             c.root->SetLocalPose(&turn, nullptr);
             return kept;
         },
         {1, 3, 0}},
        {"the root written back twice by physics, turned by code in between",
         [&](Chain& c) {
             c.root->SetPositionAndRotation({1, 0, 0}, Quat::Identity());
             Kept kept = Read(c.grandchild);
             c.root->SetRotation(turn);
             c.root->SetPositionAndRotation({2, 0, 0}, turn);
             return kept;
         },
         {3, 1, 0}},
        {"re-parented under a moved object, then that object moved",
         [](Chain& c) {
             c.other->SetLocalPosition({5, 0, 0});
             c.child->SetParent(c.other, false);
             Kept kept = Read(c.grandchild);
             c.other->SetLocalPosition({6, 0, 0});
             return kept;
         },
         {6, 1, 1}},
        {"made under a moved parent, then the parent moved",
         [](Chain& c) {
             c.root->SetLocalPosition({1, 0, 0});
             Transform* made = &c.world.CreateObject("Made", c.child)->transform();
             made->SetLocalPosition({0, 0, 4});
             Kept kept = Read(made);
             c.root->SetLocalPosition({2, 0, 0});
             return kept;
         },
         {2, 1, 4}},
    };
    for (const ChangeCase& k : cases) {
        SCOPED_TRACE(k.moves);
        Chain chain;
        const Kept kept = k.run(chain);
        EXPECT_NE(kept.transform->changeCount(), kept.count);
        EXPECT_VEC_NEAR(kept.transform->position(), k.position, 1e-4f);
    }
}

TEST(TransformChangeCount, StaysWhileNothingMoves) {
    Chain c;
    c.root->SetLocalPosition({1, 0, 0});
    const uint32_t before[] = {c.root->changeCount(), c.child->changeCount(), c.grandchild->changeCount()};
    c.grandchild->position();
    c.other->SetLocalPosition({1, 0, 0});  // not above them
    const uint32_t after[] = {c.root->changeCount(), c.child->changeCount(), c.grandchild->changeCount()};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], before[i]) << i;
}

}  // namespace
