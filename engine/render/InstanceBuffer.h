#pragma once
// The per-instance floats of a pass, refilled every frame, and how a mesh's vertex array
// reads them: one step per instance (render internals, GL-free header).
#include <cstddef>
#include <cstdint>

namespace Engine {

class InstanceBuffer {
public:
    struct Attribute {
        int location;
        int components;
        int offset;  // floats into an instance
    };
    /// The vertex attribute locations instances may use; the mesh's own are below them.
    static constexpr int kFirstLocation = 3;
    static constexpr int kLastLocation = 12;

    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    /// Instances of `floats` floats with these attributes (locations within the range above).
    void Create(int floats, const Attribute* attributes, int attributeCount);
    /// Replaces the contents with `count` instances (the storage grows when needed, and is kept).
    void Upload(const float* data, int count);
    /// Points the bound vertex array's instance attributes at instance `first` onwards, and
    /// turns off the other locations of the range (another pass's layout).
    void Attach(int first) const;

private:
    static constexpr int kMaxAttributes = kLastLocation - kFirstLocation + 1;
    Attribute m_attributes[kMaxAttributes] = {};
    int m_attributeCount = 0;
    int m_floats = 0;
    uint32_t m_vbo = 0;
    size_t m_capacity = 0;  // bytes
};

}  // namespace Engine
