// Capsule-box contacts are solved in closed form: the nearest point of the capsule's axis
// must be the true minimum, its distance must agree with GJK's, and capsules must rest on
// boxes standing, lying and leaning as they did under Bullet's convex algorithm.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/physics/bullet/CapsuleBoxContact.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace Engine;

namespace {

/// A small deterministic generator, so that a failure names a case that can be run again.
struct Lcg {
    uint32_t state;
    float Next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

btScalar OutsideSquared(const btVector3& p, const btVector3& h) {
    btScalar sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = btFabs(p[i]) - h[i];
        if (out > 0.0f) sum += out * out;
    }
    return sum;
}

TEST(CapsuleBoxContact, TheNearestPointOfASegmentIsTheTrueMinimum) {
    Lcg random{7};
    for (int c = 0; c < 2000; ++c) {
        const btVector3 h(random.Next(0.1f, 3.0f), random.Next(0.1f, 3.0f), random.Next(0.1f, 3.0f));
        const btVector3 a(random.Next(-5, 5), random.Next(-5, 5), random.Next(-5, 5));
        btVector3 d(random.Next(-4, 4), random.Next(-4, 4), random.Next(-4, 4));
        if (c % 5 == 0) d[c % 3] = 0.0f;  // along a face's plane, where the distance can be flat
        const btScalar t = CapsuleBoxContact::NearestOnSegment(a, d, h);
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        const btScalar found = OutsideSquared(a + d * t, h);
        btScalar sampled = found;
        for (int k = 0; k <= 4000; ++k) sampled = btMin(sampled, OutsideSquared(a + d * (k / 4000.0f), h));
        ASSERT_LE(found, sampled + 1e-5f) << "case " << c;
    }
}

TEST(CapsuleBoxContact, DistancesAgreeWithGjk) {
    // Capsules around a box whose edges GJK rounds by the box's margin (0.04): on a face the
    // two agree closely, near an edge or a corner within that rounding. The reference is the
    // GJK of Bullet's convex contact algorithm (btGjkPairDetector), which this one replaces.
    btBoxShape box(btVector3(1.5f, 0.5f, 2.0f));
    Lcg random{11};
    int onFaces = 0;
    for (int c = 0; c < 20000; ++c) {
        btCapsuleShape capsule(random.Next(0.2f, 0.6f), random.Next(0.0f, 2.0f));
        btQuaternion turn(btVector3(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1)).normalized(),
                          random.Next(0.0f, 3.1f));
        btTransform tc(turn, btVector3(random.Next(-4, 4), random.Next(-3, 3), random.Next(-4, 4)));
        btTransform tb(btQuaternion(btVector3(0, 1, 0), random.Next(0.0f, 3.1f)),
                       btVector3(random.Next(-1, 1), 0.0f, random.Next(-1, 1)));
        btVector3 half(0, capsule.getHalfHeight(), 0);
        const btVector3 a = tb.invXform(tc(-half));
        const btVector3 d = tb.invXform(tc(half)) - a;
        const btVector3 h = box.getHalfExtentsWithMargin();
        const btVector3 p = a + d * CapsuleBoxContact::NearestOnSegment(a, d, h);
        const btScalar axisDistance = std::sqrt(OutsideSquared(p, h));
        if (axisDistance < 0.05f) continue;                       // the axis in or at the box: GJK's and EPA's own case
        if (axisDistance - capsule.getRadius() > 0.5f) continue;  // far beyond any contact
        btVoronoiSimplexSolver simplex;
        btGjkPairDetector detector(&capsule, &box, &simplex, nullptr);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = tc;
        input.m_transformB = tb;
        btPointCollector closest;
        detector.getClosestPoints(input, closest, nullptr);
        ASSERT_TRUE(closest.m_hasResult) << "case " << c;
        const btScalar gjk = closest.m_distance;
        const btScalar ours = axisDistance - capsule.getRadius();
        int inside = 0;
        for (int i = 0; i < 3; ++i) inside += btFabs(p[i]) < h[i] - 0.05f;
        const bool onFace = inside == 2;
        onFaces += onFace;
        EXPECT_NEAR(ours, gjk, onFace ? 1e-3f : 0.03f) << "case " << c;
    }
    EXPECT_GT(onFaces, 1000);
}

struct RestCase {
    const char* name;
    Vec3 axis;     // the capsule's axis direction, turned from up
    float angle;   // radians about that axis
    float height;  // of its centre at rest, above the ground's top at 0
};

class CapsuleRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(CapsuleRest, OnABoxItComesToRestAndTouchesOnce) {
    const RestCase& rc = GetParam();
    PhysicsTest::Scene s;
    s.Ground();
    GameObject* unit = s.Object("Unit", {0.0f, 3.0f, 0.0f});
    unit->transform().SetRotation(Quat::AngleAxis(rc.angle * 57.29578f, rc.axis));
    auto* capsule = unit->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.6f);
    Rigidbody* rb = s.Body(unit);
    rb->SetFreezeRotation(true, true, true);
    PhysicsTest::ContactLog* log = s.Log(unit);
    s.Frames(180);
    EXPECT_NEAR(unit->transform().position().y, rc.height, 0.02f);
    EXPECT_LT(rb->velocity().Length(), 0.05f);
    EXPECT_EQ(log->events, std::vector<std::string>{"collision+ Ground"});
}

INSTANTIATE_TEST_SUITE_P(Cases, CapsuleRest,
                         ::testing::Values(RestCase{"Standing", {1, 0, 0}, 0.0f, 0.8f},
                                           RestCase{"Lying", {0, 0, 1}, 1.5707963f, 0.35f},
                                           RestCase{"Leaning", {0, 0, 1}, 0.6f, 0.35f + 0.45f * std::cos(0.6f)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeepCase {
    const char* name;
    Vec3 start;  // the capsule's centre, its axis inside the 6 x 4 x 6 box at the origin
    Vec3 away;   // the way out through the nearest face
};

class CapsuleDeepInABox : public ::testing::TestWithParam<DeepCase> {};

// A light body pushed into a heavy one comes out the nearest way (never, say, down through
// the floor because the penetration solver's guess started there).
TEST_P(CapsuleDeepInABox, LeavesThroughTheNearestFace) {
    const DeepCase& dc = GetParam();
    PhysicsTest::Scene s;
    GameObject* block = s.Object("Block", {0.0f, 0.0f, 0.0f});
    s.Box(block, {6.0f, 4.0f, 6.0f});
    GameObject* unit = s.Object("Unit", dc.start);
    auto* capsule = unit->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.6f);
    Rigidbody* rb = s.Body(unit, false, false);
    rb->SetFreezeRotation(true, true, true);
    s.Frames(90);
    const Vec3 moved = unit->transform().position() - dc.start;
    EXPECT_GT(Vec3::Dot(moved, dc.away), 0.3f) << "moved by " << moved.x << ", " << moved.y << ", " << moved.z;
    EXPECT_LT((moved - dc.away * Vec3::Dot(moved, dc.away)).Length(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CapsuleDeepInABox,
                         ::testing::Values(DeepCase{"NearTheRightFace", {2.6f, 0.0f, 0.4f}, {1, 0, 0}},
                                           DeepCase{"NearTheBackFace", {-0.5f, 0.2f, -2.6f}, {0, 0, -1}},
                                           DeepCase{"NearTheTop", {0.3f, 1.4f, -0.2f}, {0, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
