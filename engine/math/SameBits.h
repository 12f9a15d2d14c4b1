#pragma once
#include <cstring>
#include <type_traits>

namespace Engine {

/// Whether two values hold the very same bits (unlike ==, -0 and +0 differ and a NaN equals
/// itself): for caches that must give back exactly what a fresh computation would. For
/// plain values of floats without padding (float, Vec2, Vec3, Quat, Color).
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace Engine
