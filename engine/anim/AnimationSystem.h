#pragma once
#include <cstddef>

namespace Engine {

class Animator;

/// Advances every enabled animator once per frame (frame step 5), in the order they were
/// enabled. Animators enter the list on enable and leave it on disable, whether or not a
/// system exists yet, so a test can drive them with its own AnimationSystem.
class AnimationSystem {
public:
    AnimationSystem();
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    /// One step of `gameDelta` seconds of game time for every enabled animator.
    void Advance(float gameDelta);

    static void Add(Animator& animator);
    /// Safe during Advance (the slot is cleared and compacted afterwards); idempotent.
    static void Remove(Animator& animator);
    static size_t animatorCount();
};

}  // namespace Engine
