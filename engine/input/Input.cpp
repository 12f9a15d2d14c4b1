#include "engine/input/Input.h"

namespace Engine {

namespace {
const InputSystem& Source() {
    static const InputSystem idle;
    const InputSystem* current = InputSystem::Current();
    return current ? *current : idle;
}
}  // namespace

int Input::touchCount() { return Source().touchCount(); }

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = Source().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}

Vec2 Input::mousePosition() { return Source().mousePosition(); }
bool Input::GetMouseButton(int button) { return Source().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Source().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Source().GetMouseButtonUp(button); }
float Input::mouseScrollDelta() { return Source().wheelDelta(); }
Vec3 Input::acceleration() { return Source().acceleration(); }

}  // namespace Engine
