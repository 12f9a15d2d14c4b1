#include "engine/render/InstanceBatcher.h"

#include <algorithm>

namespace Engine {

void InstanceBatcher::Begin(int floatsPerInstance, Order order) {
    m_stride = floatsPerInstance;
    m_order = order;
    m_instances = 0;
    m_lastBatch = -1;
    m_batches.clear();
    m_data.clear();
    m_staging.clear();
    m_batchOf.clear();
}

int InstanceBatcher::BatchOf(const Key& key) {
    // Neighbours in a pass mostly share their key (the parts of one character differ, the
    // characters repeat), so the last batch is tried first; a pass has a few dozen keys.
    if (m_lastBatch >= 0 && m_batches[static_cast<size_t>(m_lastBatch)].key == key) return m_lastBatch;
    if (m_order == Order::Grouped)
        for (size_t i = 0; i < m_batches.size(); ++i)
            if (m_batches[i].key == key) return m_lastBatch = static_cast<int>(i);
    m_batches.push_back({key, m_instances, 0});
    return m_lastBatch = static_cast<int>(m_batches.size() - 1);
}

float* InstanceBatcher::Add(const Key& key) {
    const int batch = BatchOf(key);
    ++m_batches[static_cast<size_t>(batch)].count;
    ++m_instances;
    const size_t stride = static_cast<size_t>(m_stride);
    if (m_order == Order::Runs) {
        m_data.resize(m_data.size() + stride);
        return m_data.data() + m_data.size() - stride;
    }
    m_batchOf.push_back(batch);
    m_staging.resize(m_staging.size() + stride);
    return m_staging.data() + m_staging.size() - stride;
}

void InstanceBatcher::End() {
    if (m_order == Order::Runs) return;
    // A counting sort: each batch's instances go to its own stretch, in adding order.
    int first = 0;
    m_fill.resize(m_batches.size());
    for (size_t b = 0; b < m_batches.size(); ++b) {
        m_batches[b].first = first;
        m_fill[b] = first;
        first += m_batches[b].count;
    }
    const size_t stride = static_cast<size_t>(m_stride);
    m_data.resize(m_staging.size());
    for (size_t i = 0; i < m_batchOf.size(); ++i) {
        const size_t to = static_cast<size_t>(m_fill[static_cast<size_t>(m_batchOf[i])]++);
        std::copy_n(m_staging.data() + i * stride, stride, m_data.data() + to * stride);
    }
}

}  // namespace Engine
