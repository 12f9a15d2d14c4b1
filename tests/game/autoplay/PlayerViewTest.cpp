// What the player inside sees of the rings and the weapons: those of the active trees, in
// the order a walk of the trees finds them, frame after frame while objects are switched
// on and off, made, destroyed and moved.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/SphereCollider.h"
#include "game/autoplay/PlayerView.h"
#include "game/battle/characters/FarmersCircle.h"
#include "game/battle/characters/ItemBase.h"
#include "game/battle/core/CorpsGameMaster.h"
#include "tests/game/battle/BattleTestScene.h"

using Autoplay::PlayerView;
using Engine::GameObject;
using Engine::Transform;

namespace {

class PlayerViewTest : public ::testing::Test {
protected:
    PlayerViewTest() {
        master = s.Object("GameMaster", {})->AddComponent<CorpsBattle::CorpsGameMaster>();
        master->SetEnabled(false);  // what the view asks for the battle; no level runs
        // Field: Shed { sword 1, sword 2, ring 1 }, sword 3.   Yard: sword 4.
        GameObject* field = s.Object("Field", {});
        shed = s.Object("Shed", {}, 0, &field->transform());
        swords[1] = Sword(1, shed);
        swords[2] = Sword(2, shed);
        Ring(1, shed);
        swords[3] = Sword(3, field);
        yard = s.Object("Yard", {});
        swords[4] = Sword(4, yard);
        s.Frames(1);  // the rings take their triggers on their first frame
    }

    /// A sword lying at x = n: the view tells the swords apart by where they lie.
    GameObject* Sword(int n, GameObject* parent) {
        GameObject* go =
            s.Object("Sword" + std::to_string(n), {static_cast<float>(n), 0.0f, 0.0f}, 0, &parent->transform());
        go->AddComponent<CorpsBattle::ItemSword>();
        return go;
    }
    /// A ring of no farmers whose model id is n.
    GameObject* Ring(int n, GameObject* parent) {
        GameObject* go = s.Object("Ring" + std::to_string(n), {}, 0, &parent->transform());
        s.world().BeginConstruction();
        go->AddComponent<Engine::SphereCollider>()->SetTrigger(true);
        auto* ring = go->AddComponent<CorpsBattle::FarmersCircle>();
        BattleTest::SetField(*ring, "m_countOfFarmers", 0);
        BattleTest::SetField(*ring, "m_farmerModelId", n);
        s.world().EndConstruction();
        return go;
    }

    /// "weapons 1 2 | rings 1": the swords by where they lie, the rings by their model id.
    std::string Seen() {
        view.Refresh();
        std::string text = "weapons";
        for (const Autoplay::WeaponSeen& w : view.weapons) text += " " + std::to_string(static_cast<int>(w.position.x));
        text += " | rings";
        for (const Autoplay::RingSeen& r : view.rings) text += " " + std::to_string(r.colorId);
        return text;
    }

    BattleTest::Scene s;
    CorpsBattle::CorpsGameMaster* master = nullptr;
    GameObject* shed = nullptr;
    GameObject* yard = nullptr;
    GameObject* crate = nullptr;
    GameObject* swords[8] = {};
    PlayerView view;
};

TEST_F(PlayerViewTest, ListsTheActiveRingsAndWeaponsInTreeOrderAsTheTreesChange) {
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* seen;
    };
    const Step steps[] = {
        {"as built", [] {}, "weapons 1 2 3 4 | rings 1"},
        {"the shed switched off", [&] { shed->SetActive(false); }, "weapons 3 4 | rings"},
        {"the shed switched on again", [&] { shed->SetActive(true); }, "weapons 1 2 3 4 | rings 1"},
        {"one sword in it switched off", [&] { swords[1]->SetActive(false); }, "weapons 2 3 4 | rings 1"},
        {"a sword made in the shed comes last in it", [&] { swords[5] = Sword(5, shed); }, "weapons 2 5 3 4 | rings 1"},
        {"a ring made in the yard", [&] { Ring(2, yard); }, "weapons 2 5 3 4 | rings 1 2"},
        {"a sword made in a crate that is off",
         [&] {
             crate = s.Object("Crate", {}, 0, &yard->transform());
             crate->SetActive(false);
             swords[6] = Sword(6, crate);
         },
         "weapons 2 5 3 4 | rings 1 2"},
        {"the crate switched on", [&] { crate->SetActive(true); }, "weapons 2 5 3 4 6 | rings 1 2"},
        {"a sword destroyed", [&] { s.world().Destroy(swords[3]); }, "weapons 2 5 4 6 | rings 1 2"},
        {"a sword moved from the shed to the yard", [&] { swords[2]->transform().SetParent(&yard->transform()); },
         "weapons 5 4 6 2 | rings 1 2"},
        {"the sword switched off moved out with it",
         [&] {
             swords[1]->transform().SetParent(&yard->transform());
             swords[1]->SetActive(true);
         },
         "weapons 5 4 6 2 1 | rings 1 2"},
        {"the shed destroyed with its ring and sword", [&] { s.world().Destroy(shed); }, "weapons 4 6 2 1 | rings 2"},
    };
    for (const Step& step : steps) {
        step.change();
        s.Frames(1);
        EXPECT_EQ(Seen(), step.seen) << step.what;
        s.Frames(1);  // nothing changed: the same lists
        EXPECT_EQ(Seen(), step.seen) << step.what << ", a frame later";
    }
}

}  // namespace
