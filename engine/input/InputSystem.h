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

/// The lower-case name used in replay files and logs ("began", "moved", ...).
const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    /// Movement since this finger's touch of the previous frame; zero when it began.
    Vec2 deltaPosition;
};

class InputSystem {
public:
    static constexpr int MOUSE_BUTTON_COUNT = 3;

    InputSystem();

    /// The input system the Input facade reads (the running engine's); may be null.
    static InputSystem* Current();
    static void SetCurrent(InputSystem* input);

    /// Frame step 1: starts a new input frame (clears this frame's touches and edges).
    void BeginFrame(uint64_t frame);
    uint64_t frame() const { return m_frame; }

    // Feeding (platform events or injected replay data).
    /// A touch of this frame. A second call for the same finger in one frame merges into
    /// the first: a press stays a press, an end wins over a move.
    void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
    /// A finger that does not move sends no events: a window platform calls this after
    /// its events, adding a Stationary touch for each finger still down since last frame.
    void FeedHeldTouches();
    /// The mouse state at this frame: position and held buttons (0 left, 1 right, 2 middle).
    void FeedMouse(Vec2 position, bool left, bool right, bool middle);
    /// One button event. A press released within the same frame is held for this frame
    /// and released in the next, so that the press is seen.
    void FeedMouseButton(int button, bool pressed);
    /// Vertical wheel movement, accumulated over the frame (0.1 per notch, positive away
    /// from the user).
    void FeedWheel(float delta);
    void FeedAcceleration(Vec3 acceleration);

    // Reading.
    const std::vector<Touch>& touches() const { return m_touches; }
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    Vec2 mousePosition() const { return m_mouse; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    float wheelDelta() const { return m_wheel; }
    /// The accelerometer reading in g; zero where there is none (desktop).
    Vec3 acceleration() const { return m_acceleration; }

private:
    const Touch* FindPrevious(int fingerId) const;

    uint64_t m_frame = 0;
    std::vector<Touch> m_touches;
    std::vector<Touch> m_previous;  // last frame's touches, for deltas and held fingers
    Vec2 m_mouse;
    bool m_held[MOUSE_BUTTON_COUNT] = {};
    bool m_wasHeld[MOUSE_BUTTON_COUNT] = {};
    bool m_releaseNextFrame[MOUSE_BUTTON_COUNT] = {};
    float m_wheel = 0.0f;
    Vec3 m_acceleration;
};

}  // namespace Engine
