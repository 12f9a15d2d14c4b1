#include "engine/math/QuatArc.h"

#include <cmath>

namespace Engine {

QuatArc QuatArc::Between(const Quat& a, const Quat& b) {
    QuatArc arc;
    arc.from = a;
    arc.to = b;
    float d = Quat::Dot(a, b);
    if (d < 0.0f) {
        d = -d;
        arc.to = {-b.x, -b.y, -b.z, -b.w};
    }
    arc.linear = d > 0.9995f;
    if (!arc.linear) {
        arc.theta = std::acos(d);
        arc.sinTheta = std::sin(arc.theta);
    }
    return arc;
}

Quat QuatArc::At(float t) const {
    float wa, wb;
    if (linear) {
        wa = 1.0f - t;
        wb = t;
    } else {
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quat{from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb, from.w * wa + to.w * wb}
        .Normalized();
}

}  // namespace Engine
