#pragma once
#include <cstdint>

#include "engine/math/Vec2.h"

namespace BaseSystem {

enum class TouchState : int32_t { Began = 0, Ended = 1, Moved = 2, Illegal = 3 };

/// One sample of one finger in one frame. Made once by its record and overwritten in place.
class TouchInfo {
public:
    TouchInfo() { Initialize(); }

    int id = -1;
    TouchState state = TouchState::Illegal;
    /// Game time of the frame that took the sample.
    float time = 0.0f;
    /// Screen pixels, origin top-left, y down.
    Engine::Vec2 position;
    /// position in the design space of the render manager.
    Engine::Vec2 appPosition;
    /// Screen pixels as the platform reports them: origin bottom-left, y up.
    Engine::Vec2 nativePosition;

    float x() const { return position.x; }
    float y() const { return position.y; }
    bool IsBegan() const { return state == TouchState::Began; }
    bool IsMoved() const { return state == TouchState::Moved; }
    bool IsEnded() const { return state == TouchState::Ended; }
    bool IsIllegal() const { return state == TouchState::Illegal; }

    void Initialize();
    void Copy(const TouchInfo& src) { *this = src; }
    /// Fills the sample from a raw platform position (bottom-left origin).
    void Setup(int id, TouchState state, Engine::Vec2 pos);
};

}  // namespace BaseSystem
