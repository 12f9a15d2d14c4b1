#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/ui/ResultSoldierGroup.h"

namespace Engine {
class TypeInfo;
}

namespace CorpsBattle {

class ResultFacesUI;

/// The column of face rows of the result screen: one row per colour group, the first one
/// laid out in the scene and the others copies of it, each one step further down.
class ResultFriendsUI final : public Engine::Component {
public:
    /// Vertical distance between rows, in canvas units.
    static constexpr float FACE_STEP_Y = 78.0f;

    /// Builds and fills the rows; returns the column's height and gives the share of
    /// soldiers alive (0 when there were none) in percent.
    float Setup(const std::vector<ResultSoldierGroup>& soldiersBook, const ResultIsAlive& isAlive, float& percent);

    const std::vector<Engine::Handle<ResultFacesUI>>& friendsList() const { return m_friendsList; }

    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<ResultFacesUI> m_resultFaces;
    std::vector<ResultSoldierGroup> m_soldiersBook;
    std::vector<Engine::Handle<ResultFacesUI>> m_friendsList;
};

}  // namespace CorpsBattle
