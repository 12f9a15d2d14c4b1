#pragma once
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/TypeAnswers.h"

namespace Engine {

/// dynamic_cast<T*>(component), with the answer kept for each dynamic type after its first
/// cast (TypeAnswers).
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T> || std::is_same_v<T, Component>) {
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        // The object's dynamic type derives from T or does not: the downcast is exact.
        const bool isT = TypeAnswers<T, bool>::Of(*c, [c] { return dynamic_cast<T*>(c) != nullptr; });
        return isT ? static_cast<T*>(c) : nullptr;
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace Engine
