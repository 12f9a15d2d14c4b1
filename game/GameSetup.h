#pragma once

namespace Game {

/// Registers the game's component types and its start-up hook with the engine. Call
/// once before the engine starts.
void Setup();

}  // namespace Game
