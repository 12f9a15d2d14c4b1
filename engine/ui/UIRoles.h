#pragma once
// What a component is to the UI tree walk (its rectangle, a canvas group, a graphic, a
// layout group), found with one probe of TypeAnswers per component rather than one cast
// per kind: the walk looks at every component of every UI object every frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeAnswers.h"

namespace Engine {

namespace UIRoles {
enum : uint8_t { RECT_TRANSFORM = 1, CANVAS_GROUP = 2, GRAPHIC = 4, LAYOUT_GROUP = 8 };
}

namespace detail {
struct UIRolesTag;
/// The roles of `c`, found by casting.
uint8_t CastUIRoles(const Component& c);
}  // namespace detail

/// The UIRoles bits of a component's dynamic type.
inline uint8_t UIRolesOf(const Component& c) {
    return TypeAnswers<detail::UIRolesTag, uint8_t>::Of(c, [&c] { return detail::CastUIRoles(c); });
}

}  // namespace Engine
