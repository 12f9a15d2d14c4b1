#include "game/input/InputManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/base_system/SingletonCreate.h"

namespace BaseSystem {

void InputManager::Describe(Engine::TypeInfo&) {}

InputManager* InputManager::Create() { return CreateSingleton(instance, "InputManager"); }

void InputManager::OnCreate() {
    instance = this;
    Engine::World::Current().DontDestroyOnLoad(&gameObject());
    m_touchInfoRecords.clear();
    for (int i = 0; i < FINGER_COUNT; ++i) m_touchInfoRecords.emplace_back(i, RECORD_FRAME_SIZE);
}

void InputManager::OnFirstFrame() { m_lowPassAcceleration = GetTrueAcceleration(); }

void InputManager::OnUpdate() {
    m_lowPassAcceleration = Engine::Vec3::Lerp(m_lowPassAcceleration, GetTrueAcceleration(), LOW_PASS_FILTER_FACTOR);
    if (Engine::Application::isMobilePlatform())
        UpdateTouches();
    else
        UpdateMouse();
}

void InputManager::UpdateTouches() {
    const int platformTouches = Engine::Input::touchCount();
    m_touchCount = 0;
    for (int i = 0; i < FINGER_COUNT; ++i) {
        bool found = false;
        Engine::Touch touch;
        for (int t = 0; t < platformTouches && !found; ++t) {
            touch = Engine::Input::GetTouch(t);
            found = touch.fingerId == i;
        }
        TouchInfoRecord& record = m_touchInfoRecords[static_cast<size_t>(i)];
        if (found) {
            record.UpdateByPhase(touch.phase, touch.position);
            m_touchInfoList[static_cast<size_t>(m_touchCount++)] = &record.FindRecentInfo(0);
        } else {
            record.UpdateReleased();
        }
    }
    for (int i = m_touchCount; i < FINGER_COUNT; ++i) m_touchInfoList[static_cast<size_t>(i)] = nullptr;
    UpdateTouchPinch();
}

void InputManager::UpdateMouse() {
    using Engine::Input;
    TouchInfoRecord& record = m_touchInfoRecords[0];
    Engine::Vec2 pos = Input::mousePosition();
    m_touchCount = 0;
    bool active = true;
    if (Input::GetMouseButtonDown(0))
        record.UpdateBegan(pos);
    else if (Input::GetMouseButtonUp(0))
        record.UpdateEnded(pos);
    else if (Input::GetMouseButton(0))
        record.UpdateStationary(pos);
    else {
        record.UpdateReleased();
        active = false;
    }
    if (active) {
        m_touchInfoList[0] = &record.FindRecentInfo(0);
        m_touchCount = 1;
    }
    for (int i = m_touchCount; i < FINGER_COUNT; ++i) m_touchInfoList[static_cast<size_t>(i)] = nullptr;
    UpdateMousePinch();
}

void InputManager::UpdateTouchPinch() {
    if (m_touchCount < 2) {
        m_isPinch = false;
        m_pinchRatio = 1.0f;
        m_pinchDelta = 0.0f;
        return;
    }
    float length = (m_touchInfoList[0]->position - m_touchInfoList[1]->position).Length();
    m_pinchCurrentLength = length;
    float previous = m_pinchRatio;
    if (!m_isPinch) {
        m_pinchStartLength = length;
        previous = 1.0f;
    }
    m_isPinch = true;
    // Two touches at one pixel would divide by zero: such a pinch stays at its start size.
    m_pinchRatio = m_pinchStartLength > 0.0f ? length / m_pinchStartLength : 1.0f;
    m_pinchDelta = m_pinchRatio - previous;
}

void InputManager::UpdateMousePinch() {
    using Engine::Input;
    if (Input::GetMouseButton(0) || Input::GetMouseButton(1)) {
        if (!m_isPinch) {
            m_pinchRatio = 1.0f;
            m_pinchDelta = 0.0f;
        }
        m_isPinch = true;
        float w = Input::mouseScrollDelta();
        m_pinchRatio -= w;
        m_pinchDelta = -w;
    } else {
        m_isPinch = false;
        m_pinchRatio = 1.0f;
        m_pinchDelta = 0.0f;
    }
}

const TouchInfo* InputManager::GetTouchInfo(int order) const {
    if (order < 0 || order >= m_touchCount) return nullptr;
    return m_touchInfoList[static_cast<size_t>(order)];
}

const TouchInfoRecord* InputManager::GetTouchInfoRecord(int fingerId) const {
    if (fingerId < 0 || fingerId >= static_cast<int>(m_touchInfoRecords.size())) return nullptr;
    return &m_touchInfoRecords[static_cast<size_t>(fingerId)];
}

const TouchInfo* InputManager::GetCurrentTouchInfo(int fingerId) const {
    const TouchInfoRecord* r = GetTouchInfoRecord(fingerId);
    return r ? &r->currentInfo() : nullptr;
}

const TouchInfo* InputManager::GetBeganTouchInfo(int fingerId) const {
    const TouchInfoRecord* r = GetTouchInfoRecord(fingerId);
    return r ? &r->beganInfo() : nullptr;
}

const TouchInfo* InputManager::GetEndedTouchInfo(int fingerId) const {
    const TouchInfoRecord* r = GetTouchInfoRecord(fingerId);
    return r ? &r->endedInfo() : nullptr;
}

const TouchInfo* InputManager::FindRecentTouchInfo(int fingerId, int frameFromLatest) const {
    const TouchInfoRecord* r = GetTouchInfoRecord(fingerId);
    return r ? &r->FindRecentInfo(frameFromLatest) : nullptr;
}

const TouchInfoRecord* InputManager::GetFirstTouchInfoRecord() const {
    const TouchInfoRecord* first = nullptr;
    for (const TouchInfoRecord& r : m_touchInfoRecords) {
        if (r.FindRecentInfo(0).IsIllegal()) continue;
        if (!first || r.beganInfo().id < first->beganInfo().id) first = &r;
    }
    return first;
}

const TouchInfoRecord* InputManager::EndedFirstRecord() const {
    const TouchInfoRecord* r = GetFirstTouchInfoRecord();
    return r && r->FindRecentInfo(0).IsEnded() ? r : nullptr;
}

bool InputManager::IsFlick() const {
    const TouchInfoRecord* r = EndedFirstRecord();
    return r && r->IsFlick(FLICK_FRAME, FLICK_DISTANCE_RATE);
}

bool InputManager::IsFlick(const Engine::RectTransform& rt) const {
    const TouchInfoRecord* r = EndedFirstRecord();
    return r && r->IsFlick(RectTransformToScreenSpace(rt), FLICK_FRAME, FLICK_DISTANCE_RATE);
}

int InputManager::GetFlickAngleType(int divCount, bool isHalfOffset) const {
    const TouchInfoRecord* r = EndedFirstRecord();
    return r ? r->GetFlickAngleType(divCount, FLICK_FRAME, FLICK_DISTANCE_RATE, isHalfOffset) : -1;
}

int InputManager::GetFlickAngleType(const Engine::RectTransform& rt, int divCount, bool isHalfOffset) const {
    const TouchInfoRecord* r = EndedFirstRecord();
    return r ? r->GetFlickAngleType(RectTransformToScreenSpace(rt), divCount, FLICK_FRAME, FLICK_DISTANCE_RATE,
                                    isHalfOffset)
             : -1;
}

bool InputManager::GetFlickPosition(Engine::Vec2& start, Engine::Vec2& end) const {
    start = end = {0.0f, 0.0f};
    const TouchInfoRecord* r = EndedFirstRecord();
    if (!r || !r->IsFlick(FLICK_FRAME, FLICK_DISTANCE_RATE)) return false;
    start = r->FindRecentInfo(std::min(FLICK_FRAME, r->recentCapacity() - 1)).position;
    end = r->FindRecentInfo(0).position;
    return true;
}

Engine::RectF InputManager::RectTransformToScreenSpace(const Engine::RectTransform& rt) {
    // The rectangle's screen corners (bottom-left origin) flipped to the top-left origin.
    Engine::Vec2 corners[4];
    rt.GetWorldCorners(corners);
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Engine::Vec2& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return {xMin, static_cast<float>(Engine::Screen::height()) - yMax, xMax - xMin, yMax - yMin};
}

Engine::Vec3 InputManager::GetTrueAcceleration() const { return Engine::Input::acceleration(); }

}  // namespace BaseSystem
