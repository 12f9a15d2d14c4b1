#pragma once
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Mat4.h"

namespace Engine {

/// The local-to-world matrix of a transform, composed down its parent chain (so a
/// rotated parent with a non-uniform scale shears its children as it should).
Mat4 LocalToWorldMatrix(const Transform& t);

/// A transform's local-to-world matrix, recomputed only when the transform moved.
class CachedWorldMatrix {
public:
    const Mat4& Get(const Transform& t) {
        if (!m_valid || t.changeCount() != m_change) {
            m_matrix = LocalToWorldMatrix(t);
            m_change = t.changeCount();
            m_valid = true;
        }
        return m_matrix;
    }

private:
    Mat4 m_matrix;
    uint32_t m_change = 0;
    bool m_valid = false;
};

}  // namespace Engine
