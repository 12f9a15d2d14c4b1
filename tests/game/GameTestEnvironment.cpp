// Every game test runs with the engine's and the game's types registered, as the program does.
#include <gtest/gtest.h>

#include "engine/app/EngineTypes.h"
#include "game/GameSetup.h"

namespace {
class GameTypesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        Engine::RegisterEngineTypes();
        Game::RegisterTypes();
    }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GameTypesEnvironment);
}  // namespace
