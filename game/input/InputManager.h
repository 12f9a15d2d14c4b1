#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/RectF.h"
#include "engine/math/Vec3.h"
#include "game/input/TouchInfoRecord.h"

namespace Engine {
class RectTransform;
class TypeInfo;
}  // namespace Engine

namespace BaseSystem {

/// The one reader of the platform's touches, mouse and accelerometer. Every frame it feeds
/// one touch record per finger slot (the touch path on phones, the mouse path elsewhere),
/// lists this frame's samples, computes the pinch and smooths the accelerometer.
class InputManager final : public Engine::Component {
public:
    static constexpr int FINGER_COUNT = 4;
    static constexpr int RECORD_FRAME_SIZE = 5;
    static constexpr int FLICK_FRAME = 5;
    static constexpr float FLICK_DISTANCE_RATE = 0.05f;

    static inline Engine::Handle<InputManager> instance;
    static InputManager* Create();
    static InputManager* Instance() { return instance.Get(); }

    int touchCount() const { return m_touchCount; }
    bool isPinch() const { return m_isPinch; }
    float pinchRatio() const { return m_pinchRatio; }
    float pinchDelta() const { return m_pinchDelta; }
    float pinchStartLength() const { return m_pinchStartLength; }
    float pinchCurrentLength() const { return m_pinchCurrentLength; }
    /// Positive when the fingers moved closer.
    float pinchLength() const { return m_pinchStartLength - m_pinchCurrentLength; }

    const TouchInfo* GetTouchInfo(int order) const;
    const TouchInfoRecord* GetTouchInfoRecord(int fingerId) const;
    const TouchInfo* GetCurrentTouchInfo(int fingerId) const;
    const TouchInfo* GetBeganTouchInfo(int fingerId) const;
    const TouchInfo* GetEndedTouchInfo(int fingerId) const;
    const TouchInfo* FindRecentTouchInfo(int fingerId, int frameFromLatest) const;
    const TouchInfoRecord* GetFirstTouchInfoRecord() const;

    /// Flick of the first active finger, reported only in the frame it is lifted.
    bool IsFlick() const;
    bool IsFlick(const Engine::RectTransform& rt) const;
    int GetFlickAngleType(int divCount, bool isHalfOffset) const;
    int GetFlickAngleType(const Engine::RectTransform& rt, int divCount, bool isHalfOffset) const;
    bool GetFlickPosition(Engine::Vec2& start, Engine::Vec2& end) const;
    /// A UI rectangle's area in top-left-origin screen pixels.
    static Engine::RectF RectTransformToScreenSpace(const Engine::RectTransform& rt);
    Engine::Vec3 GetTrueAcceleration() const;
    Engine::Vec3 GetLowPassAcceleration() const { return m_lowPassAcceleration; }

    /// Runs before every other per-frame callback, so readers see this frame's samples.
    int ExecutionOrder() const override { return -1000; }
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(Engine::TypeInfo& t);

private:
    static constexpr float ACCELEROMETER_UPDATE_INTERVAL = 1.0f / 60.0f;
    static constexpr float LOW_PASS_KERNEL_WIDTH_IN_SECONDS = 1.0f;
    static constexpr float LOW_PASS_FILTER_FACTOR = ACCELEROMETER_UPDATE_INTERVAL / LOW_PASS_KERNEL_WIDTH_IN_SECONDS;

    void UpdateTouches();
    void UpdateMouse();
    void UpdateTouchPinch();
    void UpdateMousePinch();
    const TouchInfoRecord* EndedFirstRecord() const;

    std::vector<TouchInfoRecord> m_touchInfoRecords;
    std::array<const TouchInfo*, FINGER_COUNT> m_touchInfoList{};
    int m_touchCount = 0;
    bool m_isPinch = false;
    float m_pinchRatio = 1.0f;
    float m_pinchDelta = 0.0f;
    float m_pinchStartLength = 0.0f;
    float m_pinchCurrentLength = 0.0f;
    Engine::Vec3 m_lowPassAcceleration;
};

}  // namespace BaseSystem
