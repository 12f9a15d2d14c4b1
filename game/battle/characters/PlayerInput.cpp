#include "game/battle/characters/PlayerInput.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/battle/core/CorpsGameMaster.h"
#include "game/input/InputManager.h"

namespace CorpsBattle {

void PlayerInput::Describe(Engine::TypeInfo&) {}

void PlayerInput::OnFirstFrame() { m_screenScale = CANVAS_HEIGHT / static_cast<float>(Engine::Screen::height()); }

bool PlayerInput::checkCollisionUiByTouchPos(Engine::Vec2 touchPos) {
    CorpsGameMaster* master = CorpsGameMaster::Instance();
    Engine::Canvas* canvas = master ? master->MainCanvas() : nullptr;
    Engine::GraphicRaycaster* raycaster =
        canvas ? canvas->gameObject().GetComponent<Engine::GraphicRaycaster>() : nullptr;
    if (!raycaster) return false;
    m_hits.clear();
    raycaster->Raycast({touchPos.x, static_cast<float>(Engine::Screen::height()) - touchPos.y}, m_hits);
    return !m_hits.empty();
}

void PlayerInput::OnUpdate() {
    BaseSystem::InputManager* input = BaseSystem::InputManager::Instance();
    if (!input) return;
    if (m_touchFingerId == TOUCH_ID_NONE) {
        for (int i = 0; i < input->touchCount(); ++i) {
            const BaseSystem::TouchInfo* info = input->GetTouchInfo(i);
            if (!info || !info->IsBegan() || checkCollisionUiByTouchPos(info->position)) continue;
            m_touchFingerId = info->id;
            m_startPos = info->position * m_screenScale;
            m_isTouch = true;
            m_isMove = false;
            m_touchDir = {0.0f, 0.0f};
            return;
        }
        return;
    }
    for (int i = 0; i < input->touchCount(); ++i) {
        const BaseSystem::TouchInfo* info = input->GetTouchInfo(i);
        if (!info || info->id != m_touchFingerId) continue;
        if (info->IsBegan()) {
            // The steering finger was lifted and a new touch came down under its id: that touch
            // starts a drag of its own (or none, on the UI), not a continuation of the old one.
            m_touchFingerId = TOUCH_ID_NONE;
            m_isTouch = false;
            m_isMove = false;
            m_touchDir = {0.0f, 0.0f};
            if (checkCollisionUiByTouchPos(info->position)) return;
            m_touchFingerId = info->id;
            m_startPos = info->position * m_screenScale;
            m_isTouch = true;
            return;
        }
        Engine::Vec2 d = info->position * m_screenScale - m_startPos;
        float length = d.Length();
        if (length < TOUCH_INPUT_MIN_LENGTH) {
            m_touchDir = {0.0f, 0.0f};
            m_isMove = false;
        } else {
            m_touchDir = d / length * (std::min(length, TOUCH_INPUT_MAX_LENGTH) / TOUCH_INPUT_MAX_LENGTH);
            m_isMove = true;
        }
        return;
    }
    m_isTouch = false;
    m_isMove = false;
    m_touchFingerId = TOUCH_ID_NONE;
    m_touchDir = {0.0f, 0.0f};
}

}  // namespace CorpsBattle
