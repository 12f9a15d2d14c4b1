#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace BaseSystem {

/// The game's stateless maths helpers: chance tests, wrapping into a range, unclamped
/// interpolation, 2D direction angles and sectors, nearest distances between a point and
/// a segment and between two segments. Single precision throughout.
class Math {
public:
    Math() = delete;

    /// True with a chance of `rate` percent (clamped to [0, 100]), drawn from the shared
    /// generator; a rate of 0 or less is true only for a draw of exactly 0.
    static bool Random100(float rate);

    /// Wraps val into [min, max] by whole periods of max - min + 1 (both ends belong to
    /// the range). Needs min <= max.
    static int Repeat(int val, int min, int max);
    /// Wraps val into [min, max] by whole periods of max - min; max itself stays max.
    /// Needs min < max.
    static float Repeat(float val, float min, float max);
    /// Per component: one period up when below its min, then one period down when above
    /// its max, so a component further out stays outside the range.
    static Engine::Vec2 Repeat(Engine::Vec2 val, Engine::Vec2 min, Engine::Vec2 max);
    static Engine::Vec3 Repeat(Engine::Vec3 val, Engine::Vec3 min, Engine::Vec3 max);
    static Engine::Color Repeat(Engine::Color val, Engine::Color min, Engine::Color max);

    /// start + (end - start) * t for any t (extrapolates outside [0, 1]).
    static Engine::Vec3 NoClampLerp(Engine::Vec3 start, Engine::Vec3 end, float t);

    /// Angle of the direction from start to end in radians, in [-pi, pi]; 0 along +x,
    /// growing from +x towards +y.
    static float CalcRadian(Engine::Vec2 start, Engine::Vec2 end);
    /// CalcRadian in degrees.
    static float CalcDegree(Engine::Vec2 start, Engine::Vec2 end);
    /// Number of the sector (of divCount equal sectors from +x towards +y) holding the
    /// direction from start to end; with isHalfOffset sector 0 is centred on +x. -1 when
    /// divCount is 0.
    static int CalcAngleType(int divCount, Engine::Vec2 start, Engine::Vec2 end, bool isHalfOffset);

    /// Distance from point to the segment; lineNearestTargetRate gets where the nearest
    /// point lies on it (0 at lineStart, 1 at lineEnd).
    static float CalcNearDistancePointToLine(Engine::Vec3 point, Engine::Vec3 lineStart, Engine::Vec3 lineEnd,
                                             float& lineNearestTargetRate);
    /// Distance between two segments; the rates get where the nearest points lie on each
    /// (0 at the start, 1 at the end; on parallel segments the first rate is 0 and the
    /// second one is not clamped).
    static float CalcNearDistanceLineToLine(Engine::Vec3 line1StartPoint, Engine::Vec3 line1EndPoint,
                                            Engine::Vec3 line2StartPoint, Engine::Vec3 line2EndPoint,
                                            float& line1NearestTargetRate, float& line2NearestTargetRate);
};

}  // namespace BaseSystem
