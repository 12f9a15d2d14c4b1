#pragma once

namespace EngineTest {

/// Counts the test program's operator new calls between Begin and End.
class AllocationCounter {
public:
    static void Begin();
    /// Stops counting; returns the allocations since Begin.
    static long End();
};

}  // namespace EngineTest
