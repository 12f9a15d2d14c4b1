#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {
class TypeInfo;
}

namespace CorpsBattle {

/// One face of the compact friends panel: tinted in the soldier's colour, with a mask drawn
/// over it when the soldier has fallen.
class FriendFace final : public Engine::Component {
public:
    void Setup(const Engine::Color& color, bool isAlive);
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<Engine::GameObject> m_deadMaskObj;
};

}  // namespace CorpsBattle
