#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "engine/math/Vec3.h"

namespace Engine {
class Camera;
class Transform;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// The paper confetti over the result screen: releases its pieces in small bursts from a
/// point fixed to the camera, so that they stay in view. The pieces live on as children of
/// the camera until the scene goes.
class FxConfetti final : public Engine::Component {
public:
    static constexpr int PIECE_COUNT = 128;
    static constexpr int PIECES_PER_BURST = 5;
    static constexpr float BURST_INTERVAL = 0.1f;

    /// Attaches the pieces released from now on to cam instead of the main camera.
    void SetCamera(Engine::Camera* cam);
    Engine::Routine CoCreateConfetti();

    int createdCount() const { return m_createdCount; }

    void OnFirstFrame() override;
    static void Describe(Engine::TypeInfo& t);

private:
    void CreateOne(int id, float angleDeg);

    Engine::TemplateRef m_oneTemplate;
    /// Where the pieces start, in the camera's local frame.
    Engine::Vec3 m_cameraOffset{0.0f, 6.0f, 0.0f};
    Engine::Handle<Engine::Transform> m_cameraTr;
    int m_createdCount = 0;
};

}  // namespace CorpsBattle
