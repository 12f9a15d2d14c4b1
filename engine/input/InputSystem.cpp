#include "engine/input/InputSystem.h"

namespace Engine {

void InputSystem::BeginFrame(uint64_t frame) {
    m_frame = frame;
    m_touches.clear();
    for (int i = 0; i < 3; ++i) m_wasHeld[i] = m_held[i];
    m_wheel = 0.0f;
}

void InputSystem::FeedTouch(int fingerId, TouchPhase phase, Vec2 position) {
    m_touches.push_back({fingerId, phase, position, {}});
}

void InputSystem::FeedMouse(Vec2 position, bool left, bool right, bool middle) {
    m_mouse = position;
    m_held[0] = left;
    m_held[1] = right;
    m_held[2] = middle;
}

void InputSystem::FeedWheel(float delta) { m_wheel += delta; }
void InputSystem::FeedAcceleration(Vec3 acceleration) { m_acceleration = acceleration; }

bool InputSystem::GetMouseButton(int b) const { return b >= 0 && b < 3 && m_held[b]; }
bool InputSystem::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && m_held[b] && !m_wasHeld[b]; }
bool InputSystem::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && !m_held[b] && m_wasHeld[b]; }

}  // namespace Engine
