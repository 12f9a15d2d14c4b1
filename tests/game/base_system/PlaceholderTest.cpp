#include <gtest/gtest.h>

#include "game/GameSetup.h"

TEST(GameSetup, RegistersWithoutAnEngine) { Game::Setup(); }
