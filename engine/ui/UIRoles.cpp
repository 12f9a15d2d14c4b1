#include "engine/ui/UIRoles.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::detail {

uint8_t CastUIRoles(const Component& c) {
    uint8_t roles = 0;
    if (dynamic_cast<const RectTransform*>(&c)) roles |= UIRoles::RECT_TRANSFORM;
    if (dynamic_cast<const CanvasGroup*>(&c)) roles |= UIRoles::CANVAS_GROUP;
    if (dynamic_cast<const Graphic*>(&c)) roles |= UIRoles::GRAPHIC;
    if (dynamic_cast<const HorizontalLayoutGroup*>(&c)) roles |= UIRoles::LAYOUT_GROUP;
    return roles;
}

}  // namespace Engine::detail
