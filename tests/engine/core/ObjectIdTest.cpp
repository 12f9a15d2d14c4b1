// Object ids across worlds: a world made after another was torn down numbers its objects as
// a fresh program does, so what the engine orders by id (contact events) plays out the same
// in every run of one process (tests, benchmarks, a game started twice).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace Engine;

TEST(ObjectIds, AWorldAfterATornDownOneNumbersItsObjectsInCreationOrder) {
    {
        World first;
        std::vector<GameObject*> made;
        for (int i = 0; i < 6; ++i) made.push_back(first.CreateObject("O"));
        // Holes freed out of order and partly refilled, as a battle leaves them.
        first.Destroy(made[4]);
        first.Destroy(made[1]);
        first.DestroyPending();
        first.CreateObject("Refill");
    }
    World second;
    std::vector<uint32_t> indices;
    for (int i = 0; i < 10; ++i) indices.push_back(second.CreateObject("O")->Id().index);
    for (size_t i = 1; i < indices.size(); ++i) EXPECT_LT(indices[i - 1], indices[i]) << "object " << i;
}
