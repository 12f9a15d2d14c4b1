#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {
class TypeInfo;
}

namespace BaseSystem {

/// Puts the localised text of one key into the text element of its object, once the
/// text manager is ready.
class SetLocalize final : public Engine::Component {
public:
    static constexpr const char* ERROR_TEXT = "* error *";

    void OnFirstFrame() override;
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Routine CoSetText();
    std::string m_textId;
};

}  // namespace BaseSystem
