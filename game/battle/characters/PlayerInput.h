#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Engine {
struct UIRaycastResult;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// Turns one finger's drag into a steering direction, measured on a 1280-high screen.
class PlayerInput final : public Engine::Component {
public:
    static constexpr float CANVAS_HEIGHT = 1280.0f;
    static constexpr int TOUCH_ID_NONE = -1;
    static constexpr float TOUCH_INPUT_MIN_LENGTH = 60.0f;
    static constexpr float TOUCH_INPUT_MAX_LENGTH = 160.0f;

    /// The direction (length 0, or 0.375 to 1; x right, y down the screen).
    Engine::Vec2 GetInputDir(bool& isTouch, bool& isMove) const {
        isTouch = m_isTouch;
        isMove = m_isMove;
        return m_touchDir;
    }
    /// Whether a touch at touchPos (pixels, top-left origin) lies on a graphic of the main canvas.
    bool checkCollisionUiByTouchPos(Engine::Vec2 touchPos);

    /// Reads the drag before the corps unit steers by it, in the same frame.
    int ExecutionOrder() const override { return -100; }
    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Vec2 m_startPos;
    int m_touchFingerId = TOUCH_ID_NONE;
    float m_screenScale = 1.0f;
    bool m_isTouch = false;
    bool m_isMove = false;
    Engine::Vec2 m_touchDir;
    std::vector<Engine::UIRaycastResult> m_hits;  // reused by the UI hit test
};

}  // namespace CorpsBattle
