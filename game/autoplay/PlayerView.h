#pragma once
// What a player sees of the battle, gathered once per frame for the autoplay policies:
// where the corps, the rings, the monsters and the weapons are, the life bars, the
// rotation button and which screen is up. Plain values: nothing here points into the
// game, so a policy cannot move a game object, and a view stays valid after the objects
// it describes are gone.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace CorpsBattle {
class FarmersCircle;
class ItemBase;
}  // namespace CorpsBattle

namespace Autoplay {

struct RingSeen {
    Engine::Vec3 position;
    int colorId = 0;
    int farmers = 0;
};

struct MonsterSeen {
    Engine::Vec3 position;
    Engine::Vec3 forward;  ///< where it faces (and looks)
    float life = 0.0f;     ///< its life bar, 0 to 1
    float maxLife = 0.0f;
    int groupId = -1;    ///< monsters of one group (a pack) wake together; -1 alone
    bool awake = false;  ///< charging, striking or walking home rather than standing guard
};

struct WeaponSeen {
    Engine::Vec3 position;
    bool isBow = false;
};

/// One row of the formation, front row first; the hero's row is the last.
struct RowSeen {
    int colorId = 0;
    int soldiers = 0;
    float life = 0.0f;  ///< the row's mean life bar, 0 to 1
    float lowest = 0.0f;
};

struct PlayerView {
    /// A soldier this far from his place in the ranks is straggling.
    static constexpr float STRAGGLING = 3.0f;

    enum class Screen {
        Loading,     ///< the screen is covered or the level is being set up
        TapToStart,  ///< the tutorial hand waits for the first tap
        Playing,
        Ending,  ///< play has ended; no end screen yet
        Result,  ///< the clear's result screen
        Failed,  ///< the game-over screen
    };

    Screen screen = Screen::Loading;
    Engine::Vec3 corpsPosition;
    Engine::Vec3 corpsForward{0.0f, 0.0f, 1.0f};
    Engine::Vec3 corpsSize;  ///< x across, z front to back
    Engine::Vec3 heroPosition;
    bool fighting = false;    ///< the front row is at a monster
    bool recruiting = false;  ///< the corps stands while a ring's farmers join
    int stragglers = 0;       ///< living soldiers well behind their place in the ranks
    std::vector<RowSeen> rows;
    std::vector<RingSeen> rings;        ///< rings still waiting
    std::vector<MonsterSeen> monsters;  ///< living monsters
    std::vector<WeaponSeen> weapons;    ///< weapons lying on the field
    bool rotationButtonShown = false;   ///< slid in and pressable
    Engine::Vec2 rotationButton;        ///< its centre, bottom-left-origin pixels
    Engine::Vec2 screenSize{720.0f, 1280.0f};

    PlayerView();
    /// Reads the running battle (or an empty view when there is none). Allocates only
    /// while the lists grow past their largest size so far.
    void Refresh();

    int soldierCount() const;

private:
    /// Gathers the rings and the items of a tree, inactive objects' too, depth first, as
    /// GetComponentsInChildren(includeInactive) would (one walk for both).
    void Gather(Engine::GameObject& root);

    // What the last walk found, in its order. Objects switched on or off and objects made
    // or destroyed since leave that order good (the reader skips what a walk of the active
    // trees would not reach); it is walked again when the trees were rearranged
    // (layoutEpoch) or a ring or an item was made.
    std::vector<Engine::Handle<CorpsBattle::FarmersCircle>> m_circles;
    std::vector<Engine::Handle<CorpsBattle::ItemBase>> m_items;
    const Engine::World* m_gatheredWorld = nullptr;
    uint64_t m_gatheredLayout = 0;
    uint64_t m_gatheredCircles = 0;
    uint64_t m_gatheredItems = 0;
};

}  // namespace Autoplay
