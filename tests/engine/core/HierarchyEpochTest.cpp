// World::hierarchyEpoch tells a cached walk of the scenes (the autoplay's view of the field)
// that what the walk finds may have changed: every kind of change must move it, and a frame
// in which nothing of the kind happens must not.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"

using namespace Engine;

namespace {

class Marker : public Component {};

struct Tree {
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* child = world.CreateObject("Child", &root->transform());
    GameObject* other = world.CreateObject("Other");
    Marker* marker = child->AddComponent<Marker>();
};

struct EpochCase {
    const char* change;
    std::function<void(Tree&)> apply;
};

TEST(HierarchyEpoch, MovesWithEveryChangeAWalkWouldSee) {
    const EpochCase cases[] = {
        {"an object made", [](Tree& t) { t.world.CreateObject("New", &t.root->transform()); }},
        {"a component attached", [](Tree& t) { t.other->AddComponent<Marker>(); }},
        {"an object switched off", [](Tree& t) { t.root->SetActive(false); }},
        {"a child re-parented", [](Tree& t) { t.child->transform().SetParent(&t.other->transform()); }},
        {"a child made a root", [](Tree& t) { t.child->transform().SetParent(nullptr); }},
        {"an object destroyed",
         [](Tree& t) {
             t.world.Destroy(t.child);
             t.world.DestroyPending();
         }},
        {"a component destroyed",
         [](Tree& t) {
             t.world.Destroy(t.marker);
             t.world.DestroyPending();
         }},
    };
    for (const EpochCase& c : cases) {
        Tree t;
        const uint64_t before = t.world.hierarchyEpoch();
        c.apply(t);
        EXPECT_NE(t.world.hierarchyEpoch(), before) << c.change;
    }
}

TEST(HierarchyEpoch, StaysWhenOnlyPosesAndFlagsChange) {
    Tree t;
    const uint64_t before = t.world.hierarchyEpoch();
    t.child->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    t.marker->SetEnabled(false);
    t.root->SetActive(true);  // already active
    t.world.DestroyPending();
    EXPECT_EQ(t.world.hierarchyEpoch(), before);
}

}  // namespace
