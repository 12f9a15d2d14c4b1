#pragma once
// The forward renderer (frame step 7). Made only when there is a GL context: a window,
// or the hidden one of a headless run that takes screenshots. Only engine/render calls GL.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderStats.h"

namespace Engine {

struct UIDrawList;
class Camera;
class FrameTargets;
class GpuResources;
class ScenePasses;
class UiPass;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Makes the shaders and targets in the current GL context; false with one line in
    /// error when the context cannot serve.
    bool Init(std::string& error);
    /// Draws the frame: every enabled camera by depth, then the UI draw list on top.
    void Render();
    /// The UI quads drawn last, over the 3D scene (nullptr: none). Not owned.
    void SetUIDrawList(const UIDrawList* list) { m_ui = list; }
    /// Writes the next rendered frame's image to path (PNG) at the end of Render().
    void RequestScreenshot(std::string path) { m_screenshotRequests.push_back(std::move(path)); }
    /// Writes the image of the frame just drawn as a PNG; false (and a logged warning) on failure.
    bool Screenshot(const std::string& path);
    /// The image of the frame just drawn: RGBA8, bottom row first.
    bool ReadPixels(std::vector<uint8_t>& out, int& width, int& height) const;
    /// The context's GL version string.
    static std::string glVersion();
    /// Counts of the last frame.
    const RenderStats& stats() const { return m_stats; }

private:
    void WriteRequestedScreenshots();

    std::unique_ptr<GpuResources> m_gpu;
    std::unique_ptr<FrameTargets> m_targets;
    std::unique_ptr<ScenePasses> m_scene;
    std::unique_ptr<UiPass> m_uiPass;
    const UIDrawList* m_ui = nullptr;
    std::vector<Camera*> m_cameras;  // this frame only
    std::vector<std::string> m_screenshotRequests;
    std::vector<uint8_t> m_pixels;
    RenderStats m_stats;
    bool m_ready = false;
    bool m_drewFrame = false;
    bool m_reportedTargetError = false;
};

}  // namespace Engine
