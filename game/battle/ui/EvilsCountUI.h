#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace Engine {
class Text;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// The counter of monsters still alive, shown as "x3".
class EvilsCountUI final : public Engine::Component {
public:
    void SetCount(int32_t newCount);
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<Engine::Text> m_countText;
};

}  // namespace CorpsBattle
