#pragma once

namespace Game {

/// Registers the game's component types with the field registry (idempotent).
void RegisterTypes();
/// RegisterTypes, plus the start-up hook that builds the application frame before the
/// first scene. Call once before the engine starts.
void Setup();

}  // namespace Game
