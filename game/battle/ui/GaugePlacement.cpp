#include "game/battle/ui/GaugePlacement.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace CorpsBattle {

bool MainCameraViewportPoint(const Engine::Vec3& world, Engine::Vec3& viewport) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return false;
    viewport = camera->WorldToViewportPoint(world);
    return true;
}

Engine::Vec2 CanvasSizeOf(const Engine::Graphic* graphic) {
    const Engine::Canvas* canvas = graphic ? graphic->canvas() : nullptr;
    return canvas ? canvas->size() : Engine::Vec2{};
}

}  // namespace CorpsBattle
