#include "engine/render/Texture.h"

#include "engine/render/GpuReleaseQueue.h"

namespace Engine {

Texture::~Texture() {
    if (gpuName != 0) GpuReleaseQueue::PushTexture(gpuName);
}

Texture& Texture::operator=(const Texture& o) {
    if (this == &o) return *this;
    filter = o.filter;
    wrap = o.wrap;
    m_width = o.m_width;
    m_height = o.m_height;
    m_pixels = o.m_pixels;
    ++m_version;
    return *this;
}

}  // namespace Engine
