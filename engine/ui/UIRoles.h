#pragma once
// What a component is to the UI tree walk (its rectangle, a canvas group, a graphic, a
// layout group), found with one probe of a small table per component rather than one
// cast per kind: the walk looks at every component of every UI object every frame.
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"

namespace Engine {

namespace UIRoles {
enum : uint8_t { RECT_TRANSFORM = 1, CANVAS_GROUP = 2, GRAPHIC = 4, LAYOUT_GROUP = 8 };
}

namespace detail {
/// The roles of each dynamic type seen so far, in a fixed open-addressed table (never
/// allocates; when it is full, further types are cast every time). An entry is the type's
/// type_info address; its roles sit beside it.
struct UIRoleTable {
    static constexpr uint32_t SLOTS = 256;
    static inline uintptr_t s_types[SLOTS] = {};
    static inline uint8_t s_roles[SLOTS] = {};
};
/// The roles of `c`, found by casting; kept in slot `slot` when it is not SLOTS.
uint8_t CastUIRoles(const Component& c, uintptr_t type, uint32_t slot);
}  // namespace detail

/// The UIRoles bits of a component's dynamic type.
inline uint8_t UIRolesOf(const Component& c) {
    using Table = detail::UIRoleTable;
    const std::type_info& info = typeid(c);
    const auto type = reinterpret_cast<uintptr_t>(&info);
    uint32_t slot = static_cast<uint32_t>((type >> 4) * 0x9E3779B1u) % Table::SLOTS;
    for (uint32_t probe = 0; probe < Table::SLOTS; ++probe, slot = (slot + 1) % Table::SLOTS) {
        if (Table::s_types[slot] == type) return Table::s_roles[slot];
        if (Table::s_types[slot] == 0) return detail::CastUIRoles(c, type, slot);
    }
    return detail::CastUIRoles(c, type, Table::SLOTS);
}

}  // namespace Engine
