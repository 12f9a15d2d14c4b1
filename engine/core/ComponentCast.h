#pragma once
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace Engine {

/// dynamic_cast<T*>(component), with the answer kept for each dynamic type after its first
/// cast: walks over many components (GetComponent, the UI tree) then cost a look-up, not a
/// failed cast through the whole class hierarchy. A type's first cast inserts its answer
/// (an allocation once per type, never in a steady frame).
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T> || std::is_same_v<T, Component>) {
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        static std::unordered_map<const std::type_info*, bool> s_isT;
        auto [at, added] = s_isT.try_emplace(&typeid(*c), false);
        if (added) at->second = dynamic_cast<T*>(c) != nullptr;
        // The object's dynamic type derives from T: the downcast is exact.
        return at->second ? static_cast<T*>(c) : nullptr;
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace Engine
