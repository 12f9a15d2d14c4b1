// Every engine test runs with the engine's component types and asset loaders registered,
// as the program does.
#include <gtest/gtest.h>

#include "engine/app/EngineTypes.h"

namespace {
class EngineTypesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { Engine::RegisterEngineTypes(); }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new EngineTypesEnvironment);
}  // namespace
