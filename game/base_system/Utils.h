#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/math/Vec3.h"

namespace Engine {
class Transform;
}

namespace VantoLib {

/// The in-house library's stateless helpers: tolerant number parsing, a spline point,
/// hierarchy search and layer setting, full-width digits, edit distance, month lengths.
class Utils {
public:
    Utils() = delete;

    /// The whole text as a decimal int (white space around it and one leading sign
    /// allowed); defaultValue when it is empty, malformed or out of the int range.
    static int ParseInt(std::string_view word, int defaultValue);
    /// The whole text as a decimal real number (white space around it, one leading sign,
    /// '.' as the decimal point, an exponent, ',' group separators in the whole part);
    /// defaultValue when it is empty, malformed or beyond the float range.
    static float ParseFloat(std::string_view word, float defaultValue);

    /// The uniform Catmull-Rom point between p1 (t = 0) and p2 (t = 1); t is not clamped.
    static Engine::Vec3 CatmullRom(float t, Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, Engine::Vec3 p3);

    /// A descendant of root by name (a name with slashes is followed as a path), depth
    /// first: root's own children first, then each child's subtree in order. root itself
    /// is never compared; nullptr when nothing matches.
    static Engine::Transform* SearchNodeByName(Engine::Transform* root, std::string_view targetName);
    /// Sets the layer of root's object and of every object below it.
    static void SetObjectLayerChildren(Engine::Transform* root, int layerNo);

    /// A copy of the UTF-8 text with every ASCII digit replaced by its full-width form
    /// (U+FF10 to U+FF19).
    static std::string HanToZenNum(std::string_view s);
    /// Edit distance between two UTF-8 texts, counted over their UTF-16 code units.
    static int LevenshteinDistance(std::string_view str1, std::string_view str2);
    /// Days in the month of the proleptic Gregorian calendar (28 to 31). Throws
    /// std::out_of_range for a year outside 1 to 9999 or a month outside 1 to 12.
    static int GetDaysInMonth(int year, int month);

private:
    /// The smallest element of a non-empty list.
    static int min(std::initializer_list<int> param);
};

}  // namespace VantoLib
