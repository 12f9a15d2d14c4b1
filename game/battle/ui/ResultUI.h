#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Image;
class RectTransform;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// One recruit as the compact friends panel shows it: his colour and whether he lives.
struct FriendFaceInfo {
    Engine::Color color;
    bool isAlive = false;
};

/// The compact friends panel: one face per recruit and a single picture of the star rating.
class ResultUI final : public Engine::Component {
public:
    void SetFriends(const std::vector<FriendFaceInfo>& soldiersFaceList);
    /// The rating (0..5 stars) for a alive of n recruits, as an index into ratingCount pictures.
    static int RatingIndex(int alive, int n, int ratingCount);
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<Engine::RectTransform> m_friendsRoot;
    Engine::TemplateRef m_friendFaceTemplate;
    Engine::Handle<Engine::Image> m_startsImage;
    /// One picture per rating from 0 to 5 stars.
    std::vector<Engine::SpriteRef> m_startsSprite;
};

}  // namespace CorpsBattle
