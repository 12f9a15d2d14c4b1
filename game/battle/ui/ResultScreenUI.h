#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/ui/ResultSoldierGroup.h"

namespace Engine {
class Image;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

class ResultFriendsUI;
class ResultStarsUI;

/// The panel shown after a clear: the column of friend faces with the stars below it. The
/// panel's rectangle is laid out for one row of faces and grows by each further row.
class ResultScreenUI final : public Engine::Component {
public:
    /// Gap between the bottom of the face column and the stars, in canvas units.
    static constexpr float STARS_GAP = 40.0f;

    /// Called once, right after the panel is activated.
    void Setup(const std::vector<ResultSoldierGroup>& soldiersBook, const ResultIsAlive& isAlive);
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<ResultFriendsUI> m_friends;
    Engine::Handle<ResultStarsUI> m_stars;
    /// A picture of the panel that code leaves alone.
    Engine::Handle<Engine::Image> m_great;
};

}  // namespace CorpsBattle
