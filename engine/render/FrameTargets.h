#pragma once
// Where a frame is drawn: a multisampled colour and depth target the size of the
// screen, resolved into a plain image that is copied to the window and read back for
// screenshots (render internals, GL-free header).
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class FrameTargets {
public:
    FrameTargets() = default;
    ~FrameTargets();
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;

    /// (Re)makes the targets when the size changed; false with an error when the driver
    /// refuses them.
    bool Ensure(int width, int height, std::string& error);
    /// Binds the drawing target and the full viewport.
    void BindScene() const;
    /// Resolves the drawing into the plain image and copies it to the window.
    void ResolveAndPresent() const;
    /// The resolved image, bottom row first, RGBA8 with opaque alpha.
    void ReadPixels(std::vector<uint8_t>& out) const;
    int width() const { return m_width; }
    int height() const { return m_height; }
    int samples() const { return m_samples; }

private:
    void Destroy();

    int m_width = 0, m_height = 0, m_samples = 0;
    uint32_t m_sceneFbo = 0, m_sceneColor = 0, m_sceneDepth = 0;
    uint32_t m_resolveFbo = 0, m_resolveColor = 0;
};

}  // namespace Engine
