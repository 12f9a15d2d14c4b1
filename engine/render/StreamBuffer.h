#pragma once
// A vertex buffer refilled every frame, with its vertex array (render internals).
#include <cstddef>
#include <cstdint>

namespace Engine {

class StreamBuffer {
public:
    struct Attribute {
        int location;
        int components;
        size_t offset;  // bytes
    };
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    /// Makes the buffer for float vertices of `stride` bytes with these attributes.
    void Create(size_t stride, const Attribute* attributes, int attributeCount);
    /// Replaces the contents (the storage grows when needed, and is kept).
    void Upload(const void* data, size_t bytes);
    void Bind() const;
    void DrawTriangles(int first, int count) const;

private:
    uint32_t m_vao = 0, m_vbo = 0;
    size_t m_capacity = 0;
};

}  // namespace Engine
