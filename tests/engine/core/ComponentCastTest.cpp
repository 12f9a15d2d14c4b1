// GetComponent answers through a per-type cache of casts: the answer must follow each
// component's own type, whatever was asked before and in whichever order.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace Engine;

namespace {

class Base : public Component {};
class Derived final : public Base {};
class Unrelated final : public Component {};
/// A second base before Component, so that the downcast moves the pointer.
class Mixin {
public:
    virtual ~Mixin() = default;
    int mixinValue = 7;
};
class Mixed final : public Mixin, public Base {};

TEST(ComponentCast, EachComponentIsCastByItsOwnType) {
    World world;
    GameObject* a = world.CreateObject("A");
    Unrelated* unrelated = a->AddComponent<Unrelated>();
    Derived* derived = a->AddComponent<Derived>();
    GameObject* b = world.CreateObject("B");
    Base* base = b->AddComponent<Base>();
    GameObject* c = world.CreateObject("C");
    Mixed* mixed = c->AddComponent<Mixed>();

    // Twice over, so the second round answers from what the first one kept.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->GetComponent<Base>(), derived);  // past a component of another type
        EXPECT_EQ(a->GetComponent<Derived>(), derived);
        EXPECT_EQ(a->GetComponent<Unrelated>(), unrelated);
        EXPECT_EQ(b->GetComponent<Base>(), base);
        EXPECT_EQ(b->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(b->GetComponent<Unrelated>(), nullptr);
        EXPECT_EQ(c->GetComponent<Base>(), static_cast<Base*>(mixed));
        EXPECT_EQ(c->GetComponent<Mixed>(), mixed);
        EXPECT_EQ(c->GetComponent<Mixin>(), static_cast<Mixin*>(mixed));  // an interface: a plain cast
        EXPECT_EQ(c->GetComponent<Mixed>()->mixinValue, 7);
        EXPECT_NE(a->GetComponent<Transform>(), nullptr);
    }
}

}  // namespace
