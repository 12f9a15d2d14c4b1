#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {
class TypeInfo;
}

namespace CorpsBattle {

/// Builds characters from a body template (logic and physics, no visible model) and a
/// coloured model. A model id indexes m_modelList and m_modelColor at once; it doubles as
/// the colour id of the soldiers recruited from a ring.
class CharacterBank final : public Engine::Component {
public:
    enum class CharaType : int32_t { Player = 0, Companion = 1 };

    static inline Engine::Handle<CharacterBank> ms_instance;
    static CharacterBank* Instance() { return ms_instance.Get(); }

    /// The body of the type at position/rotation with model modelId as its child; the body's
    /// IEventChara components get the model's colour before their first frame. nullptr
    /// (nothing created, an error logged) for a model id outside the tables.
    Engine::GameObject* CreateCharacter(CharaType charaType, int modelId, const Engine::Vec3& position,
                                        const Engine::Quat& rotation);
    /// The colour of model modelId (white, with an error logged, outside the table).
    Engine::Color GetColor(int modelId) const;

    void OnCreate() override { ms_instance = this; }
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::TemplateRef m_playerCharaTemplate;
    Engine::TemplateRef m_companionCharaTemplate;
    std::vector<Engine::TemplateRef> m_modelList;
    std::vector<Engine::Color> m_modelColor;
};

}  // namespace CorpsBattle
