#pragma once
#include <cstdint>

namespace Engine {

/// A set of the 32 physics layers: bit (1 << layer) per member layer.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
    static constexpr LayerMask Of(int layer) { return LayerMask(1u << layer); }
    static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace Engine
