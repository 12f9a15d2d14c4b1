#include "game/input/TouchInfo.h"

#include "engine/core/Time.h"
#include "game/base_system/RenderManager.h"
#include "game/base_system/SystemManager.h"

namespace BaseSystem {

void TouchInfo::Initialize() {
    time = 0.0f;
    id = -1;
    state = TouchState::Illegal;
    position = appPosition = nativePosition = {0.0f, 0.0f};
}

void TouchInfo::Setup(int id_, TouchState state_, Engine::Vec2 pos) {
    id = id_;
    state = state_;
    time = Engine::Time::time();
    nativePosition = pos;
    position = {pos.x, SystemManager::ScreenSize.y - pos.y};
    Engine::Vec3 app = RenderManager::ScreenToAppPosition({position.x, position.y, 0.0f});
    appPosition = {app.x, app.y};
}

}  // namespace BaseSystem
