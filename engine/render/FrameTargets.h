#pragma once
// Where a frame is drawn: a colour and depth target for the 3D image (multisampled, and
// smaller than the screen at a render scale below 1). At full scale the UI goes into
// it, and it is resolved into a plain image that is copied to the window and read back
// for screenshots. At a reduced scale the 3D image is enlarged straight into the window,
// which takes the UI and is read back itself (render internals, GL-free header).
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

    /// (Re)makes the targets when the screen size, the sample count or the scale changed;
    /// false with an error when the driver refuses them.
    bool Ensure(int width, int height, int samples, float scale, std::string& error);
    /// Binds the 3D image's target and its viewport.
    void BindScene() const;
    /// Binds the target the UI is drawn into, over the 3D image, with the screen's
    /// viewport. At a reduced scale this first resolves and enlarges the 3D image.
    void BindOverlay() const;
    /// Resolves what is still unresolved into the plain image and copies it to the window.
    void ResolveAndPresent() const;
    /// The finished image, bottom row first, RGBA8 with opaque alpha; before the window
    /// shows it (a swap leaves the window's buffer undefined).
    void ReadPixels(std::vector<uint8_t>& out) const;
    /// The screen's size (the plain image's).
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// The 3D image's size.
    int sceneWidth() const { return m_sceneWidth; }
    int sceneHeight() const { return m_sceneHeight; }
    int samples() const { return m_samples; }

private:
    void Destroy();
    bool scaled() const { return m_sceneWidth != m_width || m_sceneHeight != m_height; }

    int m_width = 0, m_height = 0, m_sceneWidth = 0, m_sceneHeight = 0;
    int m_samples = 0, m_askedSamples = -1;
    float m_scale = 0.0f;
    uint32_t m_sceneFbo = 0, m_sceneColor = 0, m_sceneDepth = 0;
    uint32_t m_resolveFbo = 0, m_resolveColor = 0;
    mutable bool m_overlayBound = false;
};

}  // namespace Engine
