#pragma once
// Enumerations of UI components read from data by name ("MiddleCenter") or by number.
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/FieldTraits.h"

namespace Engine {

template <class E>
struct EnumName {
    const char* name;
    E value;
};

/// Reads one of the listed values; anything else fails naming the choices.
template <class E, size_t N>
bool ReadNamedEnum(const Data& d, E& v, ReadContext& ctx, const EnumName<E> (&names)[N]) {
    if (d.IsNumber()) {
        for (const auto& n : names)
            if (static_cast<double>(static_cast<std::underlying_type_t<E>>(n.value)) == d.AsNumber()) {
                v = n.value;
                return true;
            }
    } else if (d.IsString()) {
        for (const auto& n : names)
            if (d.AsString() == n.name) {
                v = n.value;
                return true;
            }
    }
    std::string choices;
    for (const auto& n : names) choices += std::string(choices.empty() ? "" : ", ") + n.name;
    std::string got = d.IsString() ? "'" + d.AsString() + "'" : std::string(d.KindName());
    return ctx.Fail("expected one of " + choices + " (or its number), got " + got);
}

}  // namespace Engine
