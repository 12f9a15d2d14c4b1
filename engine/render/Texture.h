#pragma once
// An RGBA8 image kept on the CPU. Headless runs never touch the GPU; the renderer
// uploads a texture on first use and again whenever its version changes. UI fonts and
// sprites, material textures and line textures are all Textures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture {
public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Clamp, Repeat };

    Texture() = default;
    Texture(int width, int height) { Resize(width, height); }
    /// Hands its GPU copy, if any, back to the renderer.
    ~Texture();
    /// Copies the image, not the GPU copy.
    Texture(const Texture& o)
        : filter(o.filter), wrap(o.wrap), m_width(o.m_width), m_height(o.m_height), m_pixels(o.m_pixels) {}
    Texture& operator=(const Texture& o);

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Row-major RGBA8, bottom row first (texture coordinate v = 0 at the bottom).
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    std::vector<uint8_t>& MutablePixels() {
        ++m_version;
        return m_pixels;
    }
    void Resize(int width, int height) {
        m_width = width;
        m_height = height;
        m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        ++m_version;
    }
    /// Bumped by every change; the renderer re-uploads when it differs from the GPU copy.
    uint32_t version() const { return m_version; }
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;

    /// Renderer-owned GPU name and the version it holds (0: not uploaded).
    mutable uint32_t gpuName = 0;
    mutable uint32_t gpuVersion = 0;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
    uint32_t m_version = 1;
};

using TextureRef = std::shared_ptr<const Texture>;

}  // namespace Engine
