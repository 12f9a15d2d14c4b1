#include "game/battle/camera/FxConfetti.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "game/battle/camera/FxConfettiOne.h"

namespace CorpsBattle {

void FxConfetti::Describe(Engine::TypeInfo& t) {
    t.Field("m_oneTemplate", &FxConfetti::m_oneTemplate).Field("m_cameraOffset", &FxConfetti::m_cameraOffset);
}

void FxConfetti::SetCamera(Engine::Camera* cam) { m_cameraTr = cam ? &cam->transform() : nullptr; }

void FxConfetti::OnFirstFrame() {
    // A camera given before the first frame is kept.
    if (!m_cameraTr) {
        Engine::Camera* main = Engine::Camera::main();
        m_cameraTr = main ? &main->transform() : nullptr;
    }
    StartRoutine(CoCreateConfetti());
}

Engine::Routine FxConfetti::CoCreateConfetti() {
    float angle = Engine::Random::Range(0.0f, 360.0f);
    int burst = 0;
    for (int i = 0; i < PIECE_COUNT; ++i) {
        // Without a camera there is nothing to hang the pieces on; stop rather than strew
        // them over the world.
        if (!m_cameraTr || !m_oneTemplate) {
            Engine::Log::Warning(Engine::Log::Format("FxConfetti: no %s for the confetti pieces",
                                                     m_oneTemplate ? "camera" : "piece template"));
            co_return;
        }
        CreateOne(i, angle);
        angle += Engine::Random::Range(20.0f, 90.0f);
        if (burst >= PIECES_PER_BURST - 1) {
            burst = 0;
            co_await Engine::WaitSeconds(BURST_INTERVAL);
        } else {
            ++burst;
        }
    }
}

void FxConfetti::CreateOne(int id, float angleDeg) {
    Engine::GameObject* piece = Engine::Instantiate(m_oneTemplate, m_cameraTr.Get());
    if (!piece) return;
    ++m_createdCount;
    piece->transform().SetLocalPosition(m_cameraOffset);
    // Out sideways in the camera's image plane, a little up.
    const float r = Engine::Random::Range(0.1f, 0.4f);
    Engine::Vec3 velocity = Engine::Quat::AngleAxis(angleDeg, {0.0f, 0.0f, 1.0f}) * Engine::Vec3{r, 0.0f, 0.0f};
    velocity.y += Engine::Random::Range(0.0f, 0.3f);
    if (auto* one = piece->GetComponent<FxConfettiOne>()) one->SetSpeed(velocity, id);
}

}  // namespace CorpsBattle
