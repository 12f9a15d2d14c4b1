// How the instances of a pass are grouped into draws: every instance lands in exactly one
// batch with its own floats, grouped passes gather a key's instances in their order, and
// blended passes merge only neighbours so the drawing order stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/InstanceBatcher.h"
#include "engine/render/Mesh.h"

using namespace Engine;
using Order = InstanceBatcher::Order;

namespace {
const Mesh g_meshes[3];
const Texture* const kSomeTexture = reinterpret_cast<const Texture*>(&g_meshes[2]);

/// 'A', 'B', 'C': three meshes; 'T': mesh A with a texture; 'D': mesh A drawn double-sided;
/// '|': a break (something else drawn between).
InstanceBatcher::Key KeyOf(char c) {
    switch (c) {
        case 'T':
            return {&g_meshes[0], kSomeTexture, 0};
        case 'D':
            return {&g_meshes[0], nullptr, 1};
        default:
            return {&g_meshes[c - 'A'], nullptr, 0};
    }
}

struct BatchCase {
    const char* name;
    Order order;
    const char* keys;
    /// Per batch, in drawing order: its key letter and the adding indices of its instances.
    std::vector<std::pair<char, std::vector<int>>> expected;
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

/// Adds one instance per key letter; instance i carries the floats {i, 10 i}.
void AddAll(InstanceBatcher& b, const char* keys, Order order) {
    b.Begin(2, order);
    int i = 0;
    for (const char* k = keys; *k; ++k) {
        if (*k == '|') {
            b.Break();
            continue;
        }
        float* f = b.Add(KeyOf(*k));
        f[0] = static_cast<float>(i);
        f[1] = 10.0f * static_cast<float>(i);
        ++i;
    }
    b.End();
}

class Batching : public ::testing::TestWithParam<BatchCase> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Passes, Batching,
    ::testing::Values(BatchCase{"grouped_gathers_each_key_in_first_seen_order",
                                Order::Grouped,
                                "ABACBA",
                                {{'A', {0, 2, 5}}, {'B', {1, 4}}, {'C', {3}}}},
                      BatchCase{"grouped_tells_textures_and_draw_state_apart",
                                Order::Grouped,
                                "ATDTA",
                                {{'A', {0, 4}}, {'T', {1, 3}}, {'D', {2}}}},
                      BatchCase{"grouped_ignores_breaks", Order::Grouped, "A|BA", {{'A', {0, 2}}, {'B', {1}}}},
                      BatchCase{"runs_merge_neighbours_only",
                                Order::Runs,
                                "AABAAC",
                                {{'A', {0, 1}}, {'B', {2}}, {'A', {3, 4}}, {'C', {5}}}},
                      BatchCase{"runs_end_at_a_break", Order::Runs, "AA|A", {{'A', {0, 1}}, {'A', {2}}}},
                      BatchCase{"nothing_to_draw", Order::Grouped, "", {}}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

TEST_P(Batching, EveryInstanceIsInOneBatchWithItsOwnFloats) {
    const BatchCase& c = GetParam();
    InstanceBatcher batcher;
    // A bigger list first: what the next list leaves out must not linger.
    AddAll(batcher, "CCCCBBBBAAAATTTT", c.order);
    AddAll(batcher, c.keys, c.order);

    ASSERT_EQ(batcher.batches().size(), c.expected.size());
    int total = 0;
    for (size_t b = 0; b < c.expected.size(); ++b) {
        const InstanceBatcher::Batch& batch = batcher.batches()[b];
        const auto& [key, instances] = c.expected[b];
        SCOPED_TRACE("batch " + std::to_string(b));
        EXPECT_TRUE(batch.key == KeyOf(key)) << "expected key " << key;
        ASSERT_EQ(batch.count, static_cast<int>(instances.size()));
        EXPECT_EQ(batch.first, total);  // batches lie one after the other
        for (int i = 0; i < batch.count; ++i) {
            const float* f = batcher.data().data() + static_cast<size_t>(batch.first + i) * 2;
            EXPECT_EQ(f[0], static_cast<float>(instances[static_cast<size_t>(i)]));
            EXPECT_EQ(f[1], 10.0f * static_cast<float>(instances[static_cast<size_t>(i)]));
        }
        total += batch.count;
    }
    EXPECT_EQ(batcher.instanceCount(), total);
    EXPECT_EQ(batcher.data().size(), static_cast<size_t>(total) * 2);
}
