#pragma once
// Fingers held on a phone screen, fed frame by frame through an InputSystem of the test's
// own that the game reads instead of the engine's: the touch path of the input manager
// (phone platform) sees them exactly as the platform's events.
#include <map>

#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace BattleTest {

class TouchFingers {
public:
    TouchFingers() : m_previous(Engine::InputSystem::Current()) {
        Engine::InputSystem::SetCurrent(&m_input);
        Engine::Application::SetPlatform(Engine::PlatformKind::Android);
    }
    ~TouchFingers() {
        Engine::InputSystem::SetCurrent(m_previous);
        Engine::Application::SetPlatform(Engine::PlatformKind::Desktop);
    }
    TouchFingers(const TouchFingers&) = delete;
    TouchFingers& operator=(const TouchFingers&) = delete;

    /// Positions are screen pixels with the origin at the top-left corner.
    void Down(int finger, Engine::Vec2 pos) { m_fingers[finger] = {Engine::TouchPhase::Began, pos}; }
    void Move(int finger, Engine::Vec2 pos) { m_fingers[finger].pos = pos; }
    void Up(int finger) { m_fingers[finger].phase = Engine::TouchPhase::Ended; }
    /// A tap: down this frame, up the next.
    void Tap(int finger, Engine::Vec2 pos) {
        Down(finger, pos);
        m_tapping[finger] = true;
    }

    /// Call before each frame: starts the input frame and feeds every finger.
    void Feed(uint64_t frame) {
        m_input.BeginFrame(frame);
        for (auto it = m_fingers.begin(); it != m_fingers.end();) {
            Finger& f = it->second;
            const float h = static_cast<float>(Engine::Screen::height());
            m_input.FeedTouch(it->first, f.phase, {f.pos.x, h - f.pos.y});
            if (f.phase == Engine::TouchPhase::Ended) {
                m_tapping.erase(it->first);
                it = m_fingers.erase(it);
                continue;
            }
            f.phase = m_tapping.count(it->first) ? Engine::TouchPhase::Ended : Engine::TouchPhase::Moved;
            ++it;
        }
    }

private:
    struct Finger {
        Engine::TouchPhase phase = Engine::TouchPhase::Began;
        Engine::Vec2 pos;
    };
    Engine::InputSystem m_input;
    Engine::InputSystem* m_previous;
    std::map<int, Finger> m_fingers;
    std::map<int, bool> m_tapping;
};

}  // namespace BattleTest
