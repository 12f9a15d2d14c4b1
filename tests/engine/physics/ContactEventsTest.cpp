#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace Engine;
using PhysicsTest::ContactLog;

namespace {

TEST(PhysicsContacts, RestingBodyEntersOnceAndExitsWhenLifted) {
    PhysicsTest::Scene s;
    GameObject* ground = s.Ground();
    ContactLog* groundLog = s.Log(ground);
    GameObject* ball = s.Object("Ball", {0.0f, 2.0f, 0.0f});
    ball->AddComponent<SphereCollider>();
    Rigidbody* rb = s.Body(ball);
    ContactLog* ballLog = s.Log(ball);

    s.Frames(180);  // falls, lands, rests for a couple of seconds (and falls asleep)
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(ballLog->events, std::vector<std::string>{"collision+ Ground"});
    EXPECT_EQ(groundLog->events, std::vector<std::string>{"collision+ Ball"});

    const Collision& hit = ballLog->collisions.front();
    EXPECT_EQ(hit.gameObject, ground);
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_LT(hit.relativeVelocity.y, -1.0f);  // the ball was falling onto the ground
    ASSERT_FALSE(ballLog->firstContacts.empty());
    EXPECT_GT(ballLog->firstContacts.front().normal.y, 0.9f);  // from the ground toward the ball
    EXPECT_EQ(groundLog->collisions.front().rigidbody, rb);
    EXPECT_LT(groundLog->firstContacts.front().normal.y, -0.9f);

    rb->SetPosition({0.0f, 5.0f, 0.0f});
    s.Frames(1);
    EXPECT_EQ(ballLog->Count("collision- Ground"), 1);
    EXPECT_EQ(groundLog->Count("collision- Ball"), 1);
    s.Frames(120);
    EXPECT_EQ(ballLog->Count("collision+ Ground"), 2);
}

// Bodies that keep resting hear nothing while others around them leave the ground and land
// again, however the physics library reorders its contacts as they come and go: some are
// lifted (their contacts end over a few steps), some have their collider turned off for a
// step (their contacts go at once, with no exit).
TEST(PhysicsContacts, RestingBodiesHoldTheirContactsWhileOthersLeaveAndLand) {
    PhysicsTest::Scene s;
    GameObject* ground = s.Ground();
    ContactLog* groundLog = s.Log(ground);
    constexpr int BALLS = 12;
    enum class Fate { Rests, Lifted, TurnedOff };
    auto fate = [](int i) { return static_cast<Fate>(i % 3); };
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < BALLS; ++i) {
        // Different heights: they land at different steps, in another order than they were made.
        GameObject* ball =
            s.Object("Ball" + std::to_string(i), {2.0f * i - 11.0f, 1.0f + 0.4f * ((i * 7) % BALLS), 0.0f});
        colliders.push_back(ball->AddComponent<SphereCollider>());
        bodies.push_back(s.Body(ball));
        logs.push_back(s.Log(ball));
    }
    s.Frames(120);
    for (int i = 0; i < BALLS; ++i) ASSERT_EQ(logs[i]->events, std::vector<std::string>{"collision+ Ground"}) << i;

    for (int i = 0; i < BALLS; ++i) {
        if (fate(i) == Fate::Lifted) bodies[i]->SetPosition({2.0f * i - 11.0f, 5.0f, 0.0f});
        if (fate(i) == Fate::TurnedOff) colliders[i]->SetEnabled(false);
    }
    s.Frames(1);
    for (int i = 0; i < BALLS; ++i) {
        if (fate(i) == Fate::TurnedOff) colliders[i]->SetEnabled(true);
        const std::string name = "Ball" + std::to_string(i);
        EXPECT_EQ(logs[i]->Count("collision- Ground"), fate(i) == Fate::Lifted ? 1 : 0) << name;
        EXPECT_EQ(groundLog->Count("collision- " + name), fate(i) == Fate::Lifted ? 1 : 0) << name;
    }
    s.Frames(120);
    for (int i = 0; i < BALLS; ++i) {
        const std::string name = "Ball" + std::to_string(i);
        const int enters = fate(i) == Fate::Rests ? 1 : 2;
        EXPECT_EQ(logs[i]->Count("collision+ Ground"), enters) << name;
        EXPECT_EQ(logs[i]->Count("collision- Ground"), fate(i) == Fate::Lifted ? 1 : 0) << name;
        EXPECT_EQ(groundLog->Count("collision+ " + name), enters) << name;
        EXPECT_NEAR(bodies[i]->transform().position().y, 0.5f, 0.05f) << name;
    }
}

struct TriggerCase {
    const char* name;
    bool moverKinematic;
    bool moverIsTrigger;  // else the standing object is the trigger
};

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class PhysicsTriggers : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(PhysicsTriggers, MovingBodyEntersAndLeaves) {
    const TriggerCase& c = GetParam();
    PhysicsTest::Scene s;
    GameObject* post = s.Object("Post", {0.0f, 1.0f, 0.0f});
    s.Box(post, {1.0f, 2.0f, 1.0f}, !c.moverIsTrigger);
    ContactLog* postLog = s.Log(post);
    GameObject* mover = s.Object("Mover", {-4.0f, 1.0f, 0.0f});
    s.Box(mover, {1.0f, 1.0f, 1.0f}, c.moverIsTrigger);
    Rigidbody* rb = s.Body(mover, c.moverKinematic, false);
    ContactLog* moverLog = s.Log(mover);
    if (!c.moverKinematic) rb->SetVelocity({6.0f, 0.0f, 0.0f});

    std::vector<std::string> expectMover{"trigger+ Post"}, expectPost{"trigger+ Mover"};
    for (int frame = 0; frame < 90; ++frame) {
        if (c.moverKinematic) rb->MovePosition(rb->position() + Vec3(0.1f, 0.0f, 0.0f));
        s.Frames(1);
        if (frame == 40) {  // x is about 0: inside
            EXPECT_EQ(moverLog->events, expectMover);
            EXPECT_EQ(postLog->events, expectPost);
        }
    }
    EXPECT_GT(mover->transform().position().x, 3.0f);
    expectMover.push_back("trigger- Post");
    expectPost.push_back("trigger- Mover");
    EXPECT_EQ(moverLog->events, expectMover);
    EXPECT_EQ(postLog->events, expectPost);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsTriggers,
                         ::testing::Values(TriggerCase{"KinematicIntoStaticTrigger", true, false},
                                           TriggerCase{"DynamicIntoStaticTrigger", false, false},
                                           TriggerCase{"KinematicTriggerOverStaticCollider", true, true},
                                           TriggerCase{"DynamicTriggerOverStaticCollider", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsContacts, ChildCollidersReportToTheirObjectAndToTheBodyObject) {
    PhysicsTest::Scene s;
    GameObject* ground = s.Ground();
    ContactLog* groundLog = s.Log(ground);
    GameObject* unit = s.Object("Unit", {0.0f, 3.0f, 0.0f});
    Rigidbody* rb = s.Body(unit);
    rb->SetFreezeRotation(true, true, true);
    ContactLog* unitLog = s.Log(unit);
    GameObject* hull = s.Object("Hull", {0.0f, 0.0f, 0.0f}, 0, &unit->transform());
    BoxCollider* hullBox = s.Box(hull, {2.0f, 1.0f, 2.0f});
    ContactLog* hullLog = s.Log(hull);
    GameObject* sensor = s.Object("Sensor", {0.0f, -0.4f, 0.0f}, 11, &unit->transform());
    s.Box(sensor, {1.0f, 0.5f, 1.0f}, true);
    ContactLog* sensorLog = s.Log(sensor);

    s.Frames(150);
    EXPECT_EQ(hullBox->attachedRigidbody(), rb);
    EXPECT_NEAR(unit->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(hullLog->events, std::vector<std::string>{"collision+ Ground"});
    EXPECT_EQ(sensorLog->events, std::vector<std::string>{"trigger+ Ground"});
    EXPECT_EQ(unitLog->Count("collision+ Ground"), 1);
    EXPECT_EQ(unitLog->Count("trigger+ Ground"), 1);
    EXPECT_EQ(unitLog->events.size(), 2u);
    EXPECT_EQ(groundLog->Count("collision+ Hull"), 1);
    EXPECT_EQ(groundLog->Count("trigger+ Sensor"), 1);
    EXPECT_EQ(groundLog->collisions.front().rigidbody, rb);
}

TEST(PhysicsContacts, LayerMatrixAndIgnoredPairsLetBodiesFallThrough) {
    PhysicsTest::Scene s;
    s.world().settings().SetLayersCollide(10, 9, false);
    GameObject* ground = s.Ground();
    auto drop = [&](const char* name, float x, int layer) {
        GameObject* go = s.Object(name, {x, 1.0f, 0.0f}, layer);
        s.Box(go, {0.5f, 0.5f, 0.5f});
        s.Body(go);
        return go;
    };
    GameObject* blocked = drop("Blocked", -2.0f, 10);
    GameObject* ignored = drop("Ignored", 0.0f, 0);
    GameObject* resting = drop("Resting", 2.0f, 0);
    s.physics().IgnoreCollision(*ignored->GetComponent<Collider>(), *ground->GetComponent<Collider>());
    ContactLog* groundLog = s.Log(ground);

    s.Frames(60);
    EXPECT_LT(blocked->transform().position().y, -2.0f);
    EXPECT_LT(ignored->transform().position().y, -2.0f);
    EXPECT_NEAR(resting->transform().position().y, 0.25f, 0.05f);
    EXPECT_EQ(groundLog->events, std::vector<std::string>{"collision+ Resting"});
    EXPECT_TRUE(s.physics().IsCollisionIgnored(*ground->GetComponent<Collider>(), *ignored->GetComponent<Collider>()));

    // Ignoring a pair that touches ends the contact like any separation.
    s.physics().IgnoreCollision(*resting->GetComponent<Collider>(), *ground->GetComponent<Collider>());
    s.Frames(30);
    EXPECT_LT(resting->transform().position().y, -0.5f);
    EXPECT_EQ(groundLog->Count("collision- Resting"), 1);
}

enum class Removal { Destroy, Deactivate, Disable };

const char* RemovalName(Removal r) {
    switch (r) {
        case Removal::Destroy:
            return "Destroy";
        case Removal::Deactivate:
            return "Deactivate";
        case Removal::Disable:
            return "Disable";
    }
    return "Unknown";
}
void PrintTo(Removal r, std::ostream* os) { *os << RemovalName(r); }

class PhysicsRemovedCollider : public ::testing::TestWithParam<Removal> {};

TEST_P(PhysicsRemovedCollider, InsideATriggerGetsNoExit) {
    PhysicsTest::Scene s;
    GameObject* zone = s.Object("Zone", {0.0f, 0.0f, 0.0f});
    s.Box(zone, {4.0f, 4.0f, 4.0f}, true);
    ContactLog* zoneLog = s.Log(zone);
    GameObject* visitor = s.Object("Visitor", {0.0f, 0.0f, 0.0f});
    BoxCollider* box = s.Box(visitor, {1.0f, 1.0f, 1.0f});
    s.Body(visitor, true);
    s.Frames(3);
    ASSERT_EQ(zoneLog->events, std::vector<std::string>{"trigger+ Visitor"});

    switch (GetParam()) {
        case Removal::Destroy:
            s.world().Destroy(box);
            break;
        case Removal::Deactivate:
            visitor->SetActive(false);
            break;
        case Removal::Disable:
            box->SetEnabled(false);
            break;
    }
    s.Frames(10);
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"trigger+ Visitor"});
    if (GetParam() == Removal::Destroy) return;
    // Back in the world it enters again.
    visitor->SetActive(true);
    box->SetEnabled(true);
    s.Frames(2);
    EXPECT_EQ(zoneLog->Count("trigger+ Visitor"), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsRemovedCollider,
                         ::testing::Values(Removal::Destroy, Removal::Deactivate, Removal::Disable),
                         [](const auto& info) { return std::string(RemovalName(info.param)); });

/// Turns the listed colliders off when its object enters any trigger.
class SwitchOffOnEnter final : public Engine::Component {
public:
    std::vector<Engine::Collider*> colliders;
    void OnTriggerEnter(Engine::Collider&) override {
        for (Engine::Collider* c : colliders) c->SetEnabled(false);
    }
};

TEST(PhysicsContacts, ColliderDisabledWhileEventsAreDeliveredHearsNoMoreOfThem) {
    PhysicsTest::Scene s;
    GameObject* visitor = s.Object("Visitor", {0.0f, 0.0f, 0.0f});
    s.Box(visitor, {1.0f, 1.0f, 1.0f});
    s.Body(visitor, true);
    ContactLog* visitorLog = s.Log(visitor);
    auto* switcher = visitor->AddComponent<SwitchOffOnEnter>();
    // Two zones the visitor enters in the same step; the first enter turns both off.
    for (const char* name : {"ZoneA", "ZoneB"}) {
        GameObject* zone = s.Object(name, {0.0f, 0.0f, 0.0f});
        switcher->colliders.push_back(s.Box(zone, {4.0f, 4.0f, 4.0f}, true));
    }
    s.Frames(3);
    EXPECT_EQ(visitorLog->events.size(), 1u) << "the second zone was off before its enter was delivered";
}

}  // namespace

namespace {

// Contacts follow an object's layer at run time: moving it to a layer the sensor does not
// meet ends that contact with an exit event; the floor, which meets the new layer, holds it.
TEST(PhysicsContacts, ALayerChangeEndsTheContactsTheNewLayerDoesNotMake) {
    PhysicsTest::Scene s;
    s.world().settings().SetLayersCollide(15, 11, false);
    GameObject* ground = s.Ground();
    GameObject* sensor = s.Object("Sensor", {0.0f, 1.0f, 0.0f}, 11);
    s.Box(sensor, {4.0f, 2.0f, 4.0f}, true);
    ContactLog* sensorLog = s.Log(sensor);
    GameObject* body = s.Object("Body", {0.0f, 0.25f, 0.0f}, 8);
    s.Box(body, {0.5f, 0.5f, 0.5f});
    s.Body(body, false, true);
    GameObject* child = s.Object("Child", {0.0f, 0.5f, 0.5f}, 8, &body->transform());
    s.Box(child, {0.5f, 0.5f, 0.5f}, true);
    ContactLog* groundLog = s.Log(ground);
    s.Frames(10);
    ASSERT_EQ(sensorLog->Count("trigger+ Body"), 1);
    body->SetLayer(15);
    s.Frames(3);
    EXPECT_EQ(sensorLog->Count("trigger- Body"), 1);
    EXPECT_EQ(sensorLog->Count("trigger- Child"), 0);   // still on a layer the sensor meets
    EXPECT_EQ(groundLog->Count("collision- Body"), 0);  // the floor still meets layer 15
    EXPECT_NEAR(body->transform().position().y, 0.25f, 0.05f);
}

}  // namespace

// A body with one solid on its own object takes that solid's shape; a second solid turns it
// into a compound and losing it turns it back. Through every change its contacts and the
// rays that hit it name the collider that is there, and it keeps resting on the ground.
TEST(PhysicsContacts, ABodyGainingAndLosingASecondSolidKeepsNamingItsColliders) {
    PhysicsTest::Scene s;
    s.Ground();
    GameObject* unit = s.Object("Unit", {0.0f, 0.6f, 0.0f});
    Rigidbody* rb = s.Body(unit);
    rb->SetFreezeRotation(true, true, true);
    BoxCollider* own = s.Box(unit, {1.0f, 1.0f, 1.0f});
    ContactLog* unitLog = s.Log(unit);
    auto rayHit = [&](float x) -> const Collider* {
        RaycastHit hit;
        if (!Physics::Raycast({x, 10.0f, 0.0f}, Vec3::Down(), 20.0f, LayerMask::Of(0), hit)) return nullptr;
        return hit.collider;
    };
    s.Frames(30);
    ASSERT_EQ(unitLog->events, std::vector<std::string>{"collision+ Ground"});
    EXPECT_EQ(rayHit(0.0f), own);

    GameObject* arm = s.Object("Arm", {1.5f, 0.0f, 0.0f}, 0, &unit->transform());
    BoxCollider* armBox = s.Box(arm, {1.0f, 1.0f, 1.0f});
    s.Frames(30);
    EXPECT_EQ(armBox->attachedRigidbody(), rb);
    EXPECT_EQ(rayHit(0.0f), own);
    EXPECT_EQ(rayHit(1.5f), armBox);
    EXPECT_NEAR(unit->transform().position().y, 0.5f, 0.05f);

    for (Collider* gone : {static_cast<Collider*>(armBox), static_cast<Collider*>(own)}) {
        gone->SetEnabled(false);
        s.Frames(30);
        const bool armGone = gone == armBox;
        EXPECT_EQ(rayHit(0.0f), armGone ? own : nullptr) << gone->gameObject().name();
        EXPECT_EQ(rayHit(1.5f), armGone ? nullptr : armBox) << gone->gameObject().name();
        gone->SetEnabled(true);
        s.Frames(30);
        EXPECT_EQ(rayHit(1.5f), armBox);
        EXPECT_NEAR(unit->transform().position().y, 0.5f, 0.05f);
    }
    s.world().Destroy(armBox);
    s.Frames(30);
    EXPECT_EQ(rayHit(0.0f), own);
    EXPECT_EQ(rayHit(1.5f), nullptr);
    EXPECT_NEAR(unit->transform().position().y, 0.5f, 0.05f);
    // Its last solid leaves and comes back.
    own->SetEnabled(false);
    s.Frames(2);
    EXPECT_EQ(rayHit(0.0f), nullptr);
    own->SetEnabled(true);
    s.Frames(2);
    EXPECT_EQ(rayHit(0.0f), own);
}
