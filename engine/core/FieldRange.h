#pragma once
// The valid values of a number field a designer sets: checked where data enters (scene
// files, templates), on every number the field holds (each axis of a vector, each
// channel of a colour, each item of a list).
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/RectF.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {

struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;

    /// Sizes, radii, speeds that must be more than zero.
    static FieldRange Positive() { return {0.0, std::numeric_limits<double>::infinity(), true}; }
    /// Masses, counts, durations: zero or more.
    static FieldRange NonNegative() { return {0.0, std::numeric_limits<double>::infinity(), false}; }
    /// Both ends included (colour channels, fractions).
    static FieldRange Between(double low, double high) { return {low, high, false}; }

    bool Contains(double v) const {
        if (std::isnan(v)) return false;
        return (minExclusive ? v > min : v >= min) && v <= max;
    }
    /// "> 0", ">= 0", "in [0, 1]".
    std::string Describe() const;
};

/// A number as a message shows it ("-3", "0.25").
std::string FormatFieldNumber(double n);

/// The numbers of a field value, for its range check.
template <class V>
struct FieldNumbers {
    static_assert(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>, "a range is for number fields");
    template <class F>
    static bool Each(const V& v, F&& f) {
        return f(static_cast<double>(v), "");
    }
};
template <>
struct FieldNumbers<Vec2> {
    template <class F>
    static bool Each(const Vec2& v, F&& f) {
        return f(v.x, "x") && f(v.y, "y");
    }
};
template <>
struct FieldNumbers<Vec3> {
    template <class F>
    static bool Each(const Vec3& v, F&& f) {
        return f(v.x, "x") && f(v.y, "y") && f(v.z, "z");
    }
};
template <>
struct FieldNumbers<Color> {
    template <class F>
    static bool Each(const Color& v, F&& f) {
        return f(v.r, "r") && f(v.g, "g") && f(v.b, "b") && f(v.a, "a");
    }
};
template <class V>
struct FieldNumbers<std::vector<V>> {
    template <class F>
    static bool Each(const std::vector<V>& v, F&& f) {
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string item = "[" + std::to_string(i) + "]";
            bool ok = FieldNumbers<V>::Each(
                v[i], [&](double n, const std::string& part) { return f(n, part.empty() ? item : item + "." + part); });
            if (!ok) return false;
        }
        return true;
    }
};

/// Checks a field value against its range; on failure, error names the number and the
/// range ("x = -3 is out of range (must be > 0)").
template <class V>
bool CheckFieldRange(const void* field, const FieldRange& range, std::string& error) {
    return FieldNumbers<V>::Each(*static_cast<const V*>(field), [&](double n, const std::string& part) {
        if (range.Contains(n)) return true;
        error = (part.empty() ? std::string() : part + " = ") + FormatFieldNumber(n) + " is out of range (must be " +
                range.Describe() + ")";
        return false;
    });
}

}  // namespace Engine
