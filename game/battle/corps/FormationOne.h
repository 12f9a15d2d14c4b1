#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace CorpsBattle {

/// One character's slot in the formation. Shared by the formation's row and the character
/// that chases it; stays valid for as long as either holds it.
class FormationOne {
public:
    Engine::Handle<Engine::GameObject> m_chara;
    /// Offset from the row's centre in the unit's local frame (x across the unit).
    Engine::Vec3 m_local;
    Engine::Vec3 m_position;
    Engine::Quat m_rotation;
    bool m_isMarching = false;
    int m_frontLineNo = -1;
    bool m_isDisappear = false;

    void Unregist() {
        m_chara = nullptr;
        m_isDisappear = true;
    }
    bool IsDisappear() const { return m_isDisappear; }
};

}  // namespace CorpsBattle
