#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace Engine {

namespace {
struct Registry {
    std::vector<Animator*> animators;
    bool walking = false;
    bool holes = false;
};
Registry& Animators() {
    static Registry registry;
    return registry;
}
}  // namespace

AnimationSystem::AnimationSystem() { RegisterAnimationAssets(); }

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Add(Animator& animator) {
    Registry& r = Animators();
    if (std::find(r.animators.begin(), r.animators.end(), &animator) == r.animators.end())
        r.animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    Registry& r = Animators();
    auto it = std::find(r.animators.begin(), r.animators.end(), &animator);
    if (it == r.animators.end()) return;
    if (r.walking) {
        *it = nullptr;
        r.holes = true;
    } else {
        r.animators.erase(it);
    }
}

size_t AnimationSystem::animatorCount() {
    const Registry& r = Animators();
    return static_cast<size_t>(std::count_if(r.animators.begin(), r.animators.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::Advance(float gameDelta) {
    Registry& r = Animators();
    r.walking = true;
    // Animators enabled by an event handler wait for the next frame.
    for (size_t i = 0, n = r.animators.size(); i < n; ++i)
        if (Animator* a = r.animators[i]) a->Advance(gameDelta);
    r.walking = false;
    if (r.holes) {
        r.holes = false;
        r.animators.erase(std::remove(r.animators.begin(), r.animators.end(), nullptr), r.animators.end());
    }
}

}  // namespace Engine
