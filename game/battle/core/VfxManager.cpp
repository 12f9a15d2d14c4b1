#include "game/battle/core/VfxManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace CorpsBattle {

void VfxManager::Describe(Engine::TypeInfo& t) { t.Field("m_vfxTemplate", &VfxManager::m_vfxTemplate); }

Engine::GameObject* VfxManager::Create(Type _type, const Engine::Vec3& _pos, const Engine::Quat& _rot,
                                       const Engine::Vec3& _scale) {
    const int index = static_cast<int>(_type);
    if (index < 0 || index >= static_cast<int>(m_vfxTemplate.size()) || !m_vfxTemplate[index]) {
        Engine::Log::Error(Engine::Log::Format("VfxManager on '%s': no effect template for type %d (m_vfxTemplate has %d)",
                                               gameObject().Path().c_str(), index,
                                               static_cast<int>(m_vfxTemplate.size())));
        return nullptr;
    }
    Engine::GameObject* effect = Engine::Instantiate(m_vfxTemplate[index], _pos, _rot);
    if (!effect) return nullptr;
    effect->transform().SetLocalScale(_scale);
    Engine::World::Current().Destroy(effect, VFX_MAX_LIFETIME);
    return effect;
}

}  // namespace CorpsBattle
