#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace CorpsBattle {

/// A weapon lying in the stage or held in a character's hand.
class ItemBase : public Engine::Component {
public:
    enum class Kind : int32_t { Bow = 0, Sword = 1, None = 2 };

    /// What the item is (set in the item's data).
    virtual Kind GetKind() const { return m_kind; }

protected:
    Kind m_kind = Kind::None;
};

}  // namespace CorpsBattle
