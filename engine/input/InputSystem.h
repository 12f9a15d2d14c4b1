#pragma once
// Per-frame input: touches, mouse, wheel, accelerometer. The platform (or a replay file)
// feeds it between BeginFrame and the frame's callbacks; game code reads it through the
// Input facade. Positions are pixels with a bottom-left origin.
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
};

class InputSystem {
public:
    /// Frame step 1: starts a new input frame (clears this frame's touches and edges).
    void BeginFrame(uint64_t frame);
    uint64_t frame() const { return m_frame; }

    // Feeding (platform events or injected replay data).
    /// A touch of this frame; one call per finger per frame.
    void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
    /// The mouse state at this frame: position and held buttons (0 left, 1 right, 2 middle).
    void FeedMouse(Vec2 position, bool left, bool right, bool middle);
    void FeedWheel(float delta);
    void FeedAcceleration(Vec3 acceleration);

    // Reading.
    const std::vector<Touch>& touches() const { return m_touches; }
    Vec2 mousePosition() const { return m_mouse; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    float wheelDelta() const { return m_wheel; }
    Vec3 acceleration() const { return m_acceleration; }

private:
    uint64_t m_frame = 0;
    std::vector<Touch> m_touches;
    Vec2 m_mouse;
    bool m_held[3] = {};
    bool m_wasHeld[3] = {};
    float m_wheel = 0.0f;
    Vec3 m_acceleration;
};

}  // namespace Engine
