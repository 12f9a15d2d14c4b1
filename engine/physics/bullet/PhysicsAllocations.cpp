#include "engine/physics/PhysicsAllocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <mutex>

/// Called for each counted heap allocation: a place for a breakpoint.
extern "C" __attribute__((noinline)) void corps_counted_physics_allocation(size_t size) {
    (void)size;
    asm volatile("");
}

namespace Engine {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool RECYCLE = false;  // fresh heap blocks keep AddressSanitizer's use-after-free checks
#else
constexpr bool RECYCLE = true;
#endif

// Blocks of 2^k bytes, k = MIN_SHIFT..MAX_SHIFT, header included; larger ones go to the heap.
constexpr int MIN_SHIFT = 5;
constexpr int MAX_SHIFT = 16;
constexpr int CLASSES = MAX_SHIFT - MIN_SHIFT + 1;
constexpr uint32_t MAGIC = 0xB17B10C5u;
constexpr uint32_t LARGE = 0xFFFFFFFFu;

/// In front of every block (16 bytes, so that the block keeps malloc's alignment).
struct alignas(16) Header {
    uint32_t magic;
    uint32_t sizeClass;  // or LARGE
    Header* next;        // in a free list
};
static_assert(sizeof(Header) == 16);

std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_heap{0};
std::atomic<uint64_t> g_requests{0};
std::mutex g_lock;
Header* g_free[CLASSES] = {};

int ClassOf(size_t total) {
    int k = MIN_SHIFT;
    while ((size_t{1} << k) < total) ++k;
    return k - MIN_SHIFT;
}

void* FromHeap(size_t bytes, uint32_t sizeClass) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_heap.fetch_add(1, std::memory_order_relaxed);
        corps_counted_physics_allocation(bytes);
    }
    auto* h = static_cast<Header*>(std::malloc(bytes));
    if (!h) return nullptr;
    h->magic = MAGIC;
    h->sizeClass = sizeClass;
    h->next = nullptr;
    return h + 1;
}

void* Allocate(size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_requests.fetch_add(1, std::memory_order_relaxed);
    const size_t total = size + sizeof(Header);
    if (!RECYCLE || total > (size_t{1} << MAX_SHIFT)) return FromHeap(total, LARGE);
    const int c = ClassOf(total);
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (Header* h = g_free[c]) {
            g_free[c] = h->next;
            h->next = nullptr;
            return h + 1;
        }
    }
    return FromHeap(size_t{1} << (c + MIN_SHIFT), static_cast<uint32_t>(c));
}

void Release(void* p) {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    if (h->magic != MAGIC) {  // not one of ours: a block of plain malloc
        std::free(p);
        return;
    }
    if (h->sizeClass == LARGE) {
        h->magic = 0;
        std::free(h);
        return;
    }
    std::lock_guard<std::mutex> hold(g_lock);
    h->next = g_free[h->sizeClass];
    g_free[h->sizeClass] = h;
}

/// Free blocks kept ready per class from 64 bytes up (about 450 KiB in all): what the small
/// arrays and caches of the pairs that form in a busy frame ask for, beyond what pairs that
/// ended gave back. Every pair of two bodies holds a 128-byte block (the child pair cache
/// of Bullet's compound-compound algorithm) for as long as it lasts; a compound's pair asks
/// for a 1 KiB traversal stack at each test.
constexpr int RESERVE[] = {1024, 1024, 256, 64, 128, 16};

/// Installs the recycler when the engine library loads.
const bool g_installed = (PhysicsAllocations::Install(), true);
}  // namespace

void PhysicsAllocations::Install() { btAlignedAllocSetCustom(Allocate, Release); }
void PhysicsAllocations::Reserve() {
    if (!RECYCLE) return;
    for (int i = 0; i < static_cast<int>(std::size(RESERVE)); ++i) {
        const int c = ClassOf(size_t{64} << i);
        int have = 0;
        {
            std::lock_guard<std::mutex> hold(g_lock);
            for (Header* h = g_free[c]; h && have < RESERVE[i]; h = h->next) ++have;
        }
        for (; have < RESERVE[i]; ++have) {
            auto* h = static_cast<Header*>(std::malloc(size_t{1} << (c + MIN_SHIFT)));
            if (!h) return;
            h->magic = MAGIC;
            h->sizeClass = static_cast<uint32_t>(c);
            std::lock_guard<std::mutex> hold(g_lock);
            h->next = g_free[c];
            g_free[c] = h;
        }
    }
}

void PhysicsAllocations::SetCounting(bool on) { g_counting.store(on, std::memory_order_relaxed); }
uint64_t PhysicsAllocations::Count() { return g_heap.load(std::memory_order_relaxed); }
uint64_t PhysicsAllocations::Requests() { return g_requests.load(std::memory_order_relaxed); }
void PhysicsAllocations::Reset() {
    g_heap.store(0, std::memory_order_relaxed);
    g_requests.store(0, std::memory_order_relaxed);
}

}  // namespace Engine
