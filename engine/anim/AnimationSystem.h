#pragma once

namespace Engine {

/// Advances every animator once per frame (frame step 5).
class AnimationSystem {
public:
    void Advance(float /*gameDelta*/) {}
};

}  // namespace Engine
