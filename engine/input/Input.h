#pragma once
// What game code reads of this frame's input: touches, mouse, wheel and accelerometer
// of the running engine's input system. Positions are pixels with a bottom-left origin.
// With no engine running, everything reads as idle.
#include "engine/input/InputSystem.h"

namespace Engine {

class Input {
public:
    static int touchCount();
    /// Touch i of this frame (0 <= i < touchCount()), in the platform's order; an empty
    /// touch for any other i.
    static Touch GetTouch(int index);
    static Vec2 mousePosition();
    /// Button 0 left, 1 right, 2 middle: held this frame.
    static bool GetMouseButton(int button);
    /// Pressed in this frame (held now, not in the previous frame).
    static bool GetMouseButtonDown(int button);
    /// Released in this frame (held in the previous frame, not now).
    static bool GetMouseButtonUp(int button);
    /// Vertical wheel movement of this frame (0.1 per notch, positive away from the user).
    static float mouseScrollDelta();
    /// The accelerometer in g; zero on the desktop.
    static Vec3 acceleration();
};

}  // namespace Engine
