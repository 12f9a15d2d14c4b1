// The trigger pair's quick answers must agree with GJK's distance (margins included) on every
// pair they are certain of, or triggers would begin and end touching at other steps.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/bullet/TriggerShapeTests.h"

using namespace Engine;
using TriggerShapeTests::Answer;

namespace {

constexpr btScalar THRESHOLD = 0.04f;

/// GJK's answer as the trigger pair takes it: overlapping (distance <= 0), or further than
/// the threshold, or in between.
Answer ByGjk(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) return Answer::Overlap;
    btScalar d = r.distance - a.getMargin() - b.getMargin();
    if (d <= 0.0f) return Answer::Overlap;
    return d > THRESHOLD ? Answer::Far : Answer::Unsure;
}

btTransform Pose(btScalar x, btScalar y, btScalar z, btScalar yaw, btScalar tilt) {
    btQuaternion q(btVector3(0, 1, 0), yaw);
    if (tilt != 0.0f) q = q * btQuaternion(btVector3(1, 0, 0.3f).normalized(), tilt);
    return btTransform(q, btVector3(x, y, z));
}

struct Tally {
    int certain = 0, total = 0;
    int overlaps = 0, overlapsCertain = 0;  // by GJK, and of those by the quick answer
    std::string wrong;
    void Check(Answer quick, Answer gjk, const std::string& where) {
        ++total;
        if (gjk == Answer::Overlap) ++overlaps;
        if (quick == Answer::Unsure) return;
        if (quick == Answer::Overlap) ++overlapsCertain;
        ++certain;
        if (quick != gjk && wrong.empty()) wrong = where;
    }
};

// A grid of poses of the second shape around the first (a soldier's sensor at the origin):
// faces, edges and corners, apart and overlapping, upright and tilted, turned by many yaws.
template <class F>
void Sweep(F&& test) {
    const btScalar yaws[] = {0.0f, 0.05f, 0.4f, 0.785398f, 1.3f, 3.14159f};
    const btScalar tilts[] = {0.0f, 0.02f, 0.5f};
    for (btScalar yaw : yaws)
        for (btScalar tilt : tilts)
            for (int ix = -12; ix <= 12; ++ix)
                for (int iz = -12; iz <= 12; ++iz)
                    for (int iy = -2; iy <= 2; ++iy)
                        test(Pose(0.25f * static_cast<btScalar>(ix), 0.6f * static_cast<btScalar>(iy),
                                  0.25f * static_cast<btScalar>(iz), yaw, tilt));
}

TEST(TriggerShapeTests, TwoBoxesAgreeWithGjkWhereverTheyAreCertain) {
    btBoxShape sensor(btVector3(0.45f, 0.7f, 0.5f));
    btBoxShape body(btVector3(1.3f, 1.4f, 1.3f));
    const btTransform origin = btTransform::getIdentity();
    Tally tally;
    Sweep([&](const btTransform& pose) {
        tally.Check(TriggerShapeTests::BoxBox(sensor, origin, body, pose, THRESHOLD), ByGjk(sensor, origin, body, pose),
                    "x " + std::to_string(pose.getOrigin().x()) + " z " + std::to_string(pose.getOrigin().z()));
    });
    EXPECT_EQ(tally.wrong, "") << "the first pose where the answers differ";
    EXPECT_GT(tally.certain, tally.total / 2) << "most poses are decided without GJK";
}

TEST(TriggerShapeTests, ABoxAndACapsuleAgreeWithGjkWhereverTheyAreCertain) {
    btBoxShape sensor(btVector3(0.45f, 0.7f, 0.5f));
    btCapsuleShape soldier(0.35f, 0.9f);
    const btTransform origin = btTransform::getIdentity();
    Tally tally;
    Sweep([&](const btTransform& pose) {
        const std::string where =
            "x " + std::to_string(pose.getOrigin().x()) + " z " + std::to_string(pose.getOrigin().z());
        tally.Check(TriggerShapeTests::BoxCapsule(sensor, origin, soldier, pose), ByGjk(sensor, origin, soldier, pose),
                    where);
        // And with the box turned instead of the capsule.
        tally.Check(TriggerShapeTests::BoxCapsule(sensor, pose, soldier, origin), ByGjk(sensor, pose, soldier, origin),
                    where + " (box turned)");
    });
    EXPECT_EQ(tally.wrong, "") << "the first pose where the answers differ";
    EXPECT_GT(tally.overlapsCertain, tally.overlaps / 2) << "most overlaps are decided without GJK";
}

}  // namespace
