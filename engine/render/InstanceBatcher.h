#pragma once
// Groups the meshes of a pass into instanced draws: every instance of one batch shares a
// mesh, a texture and the draw state, and carries its own floats (matrices, colour) for
// the vertex shader (render internals, GL-free header).
#include <cstdint>
#include <vector>

namespace Engine {

class Mesh;
class Texture;

class InstanceBatcher {
public:
    /// What the instances of one draw share; flags hold the pass's draw state bits.
    struct Key {
        const Mesh* mesh = nullptr;
        const Texture* texture = nullptr;
        uint32_t flags = 0;
        bool operator==(const Key&) const = default;
    };
    struct Batch {
        Key key;
        int first = 0;  // instances of the batch: [first, first + count) in data()
        int count = 0;
    };
    /// Grouped: every instance of a key joins one batch; batches come in the order of their
    /// first instance and keep the order of their instances (opaque and shadow passes).
    /// Runs: only instances added one after the other merge, so the drawing order is the
    /// adding order (blended passes).
    enum class Order { Grouped, Runs };

    /// Starts an empty list of instances of `floatsPerInstance` floats each. The storage is
    /// kept from list to list, so steady frames do not allocate.
    void Begin(int floatsPerInstance, Order order);
    /// Room for one more instance of key: the caller writes its floats there at once (the
    /// pointer is good until the next Add).
    float* Add(const Key& key);
    /// Runs: the next instance starts a new batch whatever its key (something else is drawn
    /// between the two).
    void Break() { m_lastBatch = -1; }
    /// Puts the instances in batch order; batches() and data() are ready after it.
    void End();

    const std::vector<Batch>& batches() const { return m_batches; }
    /// Every instance's floats, batch after batch.
    const std::vector<float>& data() const { return m_data; }
    int instanceCount() const { return m_instances; }
    int floatsPerInstance() const { return m_stride; }

private:
    int BatchOf(const Key& key);

    std::vector<Batch> m_batches;
    std::vector<float> m_data;
    std::vector<float> m_staging;  // grouped lists: instances in adding order...
    std::vector<int> m_batchOf;    // ...and the batch of each
    std::vector<int> m_fill;       // next free instance of each batch while sorting
    int m_stride = 0;
    int m_instances = 0;
    int m_lastBatch = -1;
    Order m_order = Order::Grouped;
};

}  // namespace Engine
