#include "game/battle/ui/FriendFace.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace CorpsBattle {

void FriendFace::Describe(Engine::TypeInfo& t) { t.Field("m_deadMaskObj", &FriendFace::m_deadMaskObj); }

void FriendFace::Setup(const Engine::Color& color, bool isAlive) {
    if (auto* image = gameObject().GetComponent<Engine::Image>()) image->SetColor(color);
    if (Engine::GameObject* mask = m_deadMaskObj.Get()) mask->SetActive(!isAlive);
}

}  // namespace CorpsBattle
