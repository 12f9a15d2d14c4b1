#include "engine/render/WorldMatrix.h"

namespace Engine {

Mat4 LocalToWorldMatrix(const Transform& t) {
    Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? LocalToWorldMatrix(*t.parent()) * local : local;
}

}  // namespace Engine
