#pragma once
#include "engine/physics/bullet/BulletMath.h"

namespace Engine {

// Cheap answers for a trigger pair of two boxes or of a box and a capsule, where one is
// certain: they tell the same as GJK's distance (which the pair falls back to when they
// cannot tell) for every pair further than SAFETY from the boundary they decide on, so a
// trigger pair begins and ends touching at the same steps as with GJK alone.
namespace TriggerShapeTests {

/// Distance (within GJK's error and far more) beyond which an answer is taken as certain.
constexpr btScalar SAFETY = 0.02f;
/// What the tests answer: the shapes overlap, they are further apart than the threshold
/// (both as GJK would find them, margins included), or nothing certain.
enum class Answer { Overlap, Far, Unsure };

/// Two boxes, by the separating axes of their cores (the boxes less their margins).
Answer BoxBox(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb,
              btScalar threshold);
/// The same with b's pose in a's frame (ta.inverseTimes(tb)).
Answer BoxBox(const btBoxShape& a, const btBoxShape& b, const btTransform& bInA, btScalar threshold);
/// A box and a capsule: whether a point of the capsule's axis lies inside the box (grown by
/// the capsule's radius).
Answer BoxCapsule(const btBoxShape& box, const btTransform& tBox, const btCapsuleShape& capsule,
                  const btTransform& tCapsule);
/// The same with the capsule's pose in the box's frame (tBox.inverseTimes(tCapsule)).
Answer BoxCapsule(const btBoxShape& box, const btCapsuleShape& capsule, const btTransform& capsuleInBox);

}  // namespace TriggerShapeTests
}  // namespace Engine
