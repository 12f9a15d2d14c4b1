#pragma once
#include <cstdint>

namespace EngineTest {

/// Counts the program's operator new calls (every overload, any thread) while counting is
/// on. Linked into the engine tests and the benches; off unless asked for. To see where a
/// counted allocation comes from, break on corps_counted_allocation in gdb.
class AllocationCounter {
public:
    /// Zeroes the counts and starts counting.
    static void Begin();
    /// Stops counting; returns the allocations since Begin.
    static long End();
    static void SetCounting(bool on);
    /// Allocations and bytes asked for while counting was on, since the last Begin.
    static uint64_t Allocations();
    static uint64_t Bytes();
};

}  // namespace EngineTest
