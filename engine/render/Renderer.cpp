#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTargets.h"
#include "engine/render/GlApi.h"
#include "engine/render/GpuResources.h"
#include "engine/render/GpuTimer.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/ScenePasses.h"
#include "engine/render/UIDrawList.h"
#include "engine/render/UiPass.h"

namespace Engine {

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // GPU objects go while the context is still current (the platform outlives us).
    m_gpuTimer.reset();
    m_uiPass.reset();
    m_scene.reset();
    m_targets.reset();
    m_gpu.reset();
}

bool Renderer::Init(std::string& error) {
    bool desktop = false;
    int version = GlContextVersion(desktop);
    if (!desktop && version < 30) {
        error = "OpenGL ES 3.0 is needed, the context gives " + std::to_string(version / 10) + "." +
                std::to_string(version % 10);
        return false;
    }
    m_gpu = std::make_unique<GpuResources>();
    m_targets = std::make_unique<FrameTargets>();
    m_scene = std::make_unique<ScenePasses>();
    m_uiPass = std::make_unique<UiPass>();
    if (!m_scene->Create(error) || !m_uiPass->Create(error)) return false;
    if (!EnsureTargets(error)) return false;
    m_ready = true;
    return true;
}

std::string Renderer::glVersion() {
    const GLubyte* v = glGetString(GL_VERSION);
    return v ? reinterpret_cast<const char*>(v) : "";
}

// The frame, in the renderer's one order.
void Renderer::Render() {
    if (!m_ready) return;
    m_stats = {};
    m_drewFrame = false;
    const auto cpuStart = std::chrono::steady_clock::now();
    if (m_timing) {
        if (!m_gpuTimer) m_gpuTimer = std::make_unique<GpuTimer>();
        m_gpuTimer->Begin();
    }

    // 0. GPU copies of dead textures and meshes go; the targets follow the screen size.
    m_gpu->ReleaseDead();
    std::string error;
    if (!EnsureTargets(error) || !m_scene->FollowQuality(error)) {
        if (!m_reportedTargetError) Log::Error("renderer: " + error);
        m_reportedTargetError = true;
        return;
    }
    m_targets->BindScene();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // 1-4. Each camera, from low to high depth: shadow pass, opaque things, transparent
    // things back to front, then particles and sprites back to front.
    m_cameras.clear();
    Camera::allCameras().ForEach([&](Camera& c) {
        if (c.IsActiveAndEnabled()) m_cameras.push_back(&c);
    });
    // Insertion sort: a handful of cameras, kept in enabling order at equal depth.
    for (size_t i = 1; i < m_cameras.size(); ++i)
        for (size_t j = i; j > 0 && m_cameras[j]->depth() < m_cameras[j - 1]->depth(); --j)
            std::swap(m_cameras[j], m_cameras[j - 1]);
    for (Camera* camera : m_cameras) m_scene->DrawCamera(*camera, *m_gpu, *m_targets, m_stats);
    m_stats.cameras = static_cast<int>(m_cameras.size());

    // 5. The UI draw list, over everything, at the screen's own resolution.
    m_targets->BindOverlay();
    if (m_ui) {
        m_stats.uiDrawCalls = m_uiPass->Draw(*m_ui, *m_gpu, m_targets->width(), m_targets->height());
        m_stats.uiQuads = static_cast<int>(m_ui->quads.size());
    }

    // 6. The image goes to the window, and to the requested screenshots.
    m_targets->ResolveAndPresent();
    if (m_timing) {
        m_lastCpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cpuStart).count();
        m_lastGpuMs = m_gpuTimer->End();
        glFinish();
    }
    m_drewFrame = true;
    WriteRequestedScreenshots();
}

bool Renderer::EnsureTargets(std::string& error) {
    const RenderQuality& q = RenderQuality::Current();
    return m_targets->Ensure(Screen::width(), Screen::height(), q.samples, q.renderScale, error);
}

void Renderer::WriteRequestedScreenshots() {
    for (const std::string& path : m_screenshotRequests) Screenshot(path);
    m_screenshotRequests.clear();
}

bool Renderer::ReadPixels(std::vector<uint8_t>& out, int& width, int& height) const {
    if (!m_drewFrame) return false;
    m_targets->ReadPixels(out);
    width = m_targets->width();
    height = m_targets->height();
    return true;
}

bool Renderer::Screenshot(const std::string& path) {
    int w = 0, h = 0;
    std::string error;
    if (!ReadPixels(m_pixels, w, h))
        error = "no frame has been drawn";
    else if (WritePng(path, w, h, m_pixels, error))
        return true;
    Log::Warning("screenshot " + path + " not written: " + error);
    return false;
}

}  // namespace Engine
