#include "engine/render/InstanceBuffer.h"

#include "engine/core/Assert.h"
#include "engine/render/GlApi.h"

namespace Engine {

InstanceBuffer::~InstanceBuffer() {
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
}

void InstanceBuffer::Create(int floats, const Attribute* attributes, int attributeCount) {
    CORPS_ASSERT(attributeCount <= kMaxAttributes, "too many instance attributes");
    m_floats = floats;
    m_attributeCount = attributeCount;
    for (int i = 0; i < attributeCount; ++i) {
        CORPS_ASSERT(attributes[i].location >= kFirstLocation && attributes[i].location <= kLastLocation,
                     "an instance attribute outside the instance locations");
        m_attributes[i] = attributes[i];
    }
    glGenBuffers(1, &m_vbo);
}

void InstanceBuffer::Upload(const float* data, int count) {
    const size_t bytes = static_cast<size_t>(count) * static_cast<size_t>(m_floats) * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    if (bytes > m_capacity) m_capacity = bytes + bytes / 2;
    // Fresh storage of the same size each time: the driver need not wait for the frames
    // still reading the last contents.
    if (m_capacity > 0) glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void InstanceBuffer::Attach(int first) const {
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const GLsizei stride = static_cast<GLsizei>(m_floats * sizeof(float));
    const size_t base = static_cast<size_t>(first) * static_cast<size_t>(stride);
    bool used[kMaxAttributes] = {};
    for (int i = 0; i < m_attributeCount; ++i) {
        const Attribute& a = m_attributes[i];
        const auto location = static_cast<GLuint>(a.location);
        used[a.location - kFirstLocation] = true;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + static_cast<size_t>(a.offset) * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    }
    for (int i = 0; i < kMaxAttributes; ++i)
        if (!used[i]) glDisableVertexAttribArray(static_cast<GLuint>(kFirstLocation + i));
}

}  // namespace Engine
