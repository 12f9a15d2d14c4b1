#include "game/GameSetup.h"

#include "engine/core/TypeRegistry.h"

namespace Game {

// The one list of the game's component types.
void Setup() {
    Engine::TypeRegistry& r = Engine::TypeRegistry::Get();
    (void)r;
}

}  // namespace Game
