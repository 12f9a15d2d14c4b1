#pragma once
// Where a life gauge goes on the canvas for a world point: both gauge kinds hang from the
// centre of a rectangle that covers the whole canvas.
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {
class Graphic;
}

namespace CorpsBattle {

/// The anchored position, relative to the canvas centre, of a viewport point (x, y in 0..1).
inline Engine::Vec2 GaugeCanvasPosition(Engine::Vec2 canvasSize, const Engine::Vec3& viewport) {
    return {canvasSize.x * (viewport.x - 0.5f), (viewport.y - 0.5f) * canvasSize.y};
}

/// The main camera's viewport point of a world point; false when there is no main camera.
bool MainCameraViewportPoint(const Engine::Vec3& world, Engine::Vec3& viewport);

/// The size of the canvas rectangle that holds the graphic; zero outside any canvas.
Engine::Vec2 CanvasSizeOf(const Engine::Graphic* graphic);

}  // namespace CorpsBattle
