#pragma once
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace Engine {

namespace detail {
/// Per cast target: the answers for the dynamic types seen so far, in a fixed open-addressed
/// table (never allocates; a full table leaves further types to dynamic_cast). An entry is
/// the type's type_info address with the answer in its lowest bit (the objects are aligned).
template <class T>
struct CastAnswers {
    static constexpr uint32_t SLOTS = 256;
    static inline uintptr_t s_slots[SLOTS] = {};
};
}  // namespace detail

/// dynamic_cast<T*>(component), with the answer kept for each dynamic type after its first
/// cast: walks over many components (GetComponent, the UI tree) then cost a probe of a small
/// table rather than a failed cast through the whole class hierarchy.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T> || std::is_same_v<T, Component>) {
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        using Answers = detail::CastAnswers<T>;
        // Through a named reference: g++ 12 folds reinterpret_cast<uintptr_t>(&typeid(*c)) to
        // the static type's type_info, as if *c were not polymorphic.
        const std::type_info& info = typeid(*c);
        const auto type = reinterpret_cast<uintptr_t>(&info);
        uint32_t slot = static_cast<uint32_t>((type >> 4) * 0x9E3779B1u) % Answers::SLOTS;
        for (uint32_t probe = 0; probe < Answers::SLOTS; ++probe, slot = (slot + 1) % Answers::SLOTS) {
            uintptr_t& entry = Answers::s_slots[slot];
            if (entry == 0) {
                const bool isT = dynamic_cast<T*>(c) != nullptr;
                entry = type | (isT ? 1u : 0u);
                return isT ? static_cast<T*>(c) : nullptr;
            }
            // The object's dynamic type derives from T: the downcast is exact.
            if ((entry & ~uintptr_t{1}) == type) return (entry & 1u) ? static_cast<T*>(c) : nullptr;
        }
        return dynamic_cast<T*>(c);
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace Engine
