#include "engine/render/FrameTargets.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlApi.h"

namespace Engine {

namespace {
/// A framebuffer with one colour renderbuffer (and a depth one when depth is not null).
bool MakeTarget(int width, int height, int samples, GLenum colorFormat, uint32_t& fbo, uint32_t& color,
                uint32_t* depth) {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, width, height);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) {
        glGenRenderbuffers(1, depth);
        glBindRenderbuffer(GL_RENDERBUFFER, *depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depth);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void Blit(uint32_t from, uint32_t to, int fromW, int fromH, int toW, int toH) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    GLenum filter = fromW == toW && fromH == toH ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, fromW, fromH, 0, 0, toW, toH, GL_COLOR_BUFFER_BIT, filter);
}
}  // namespace

FrameTargets::~FrameTargets() { Destroy(); }

void FrameTargets::Destroy() {
    GLuint fbos[2] = {m_sceneFbo, m_resolveFbo};
    glDeleteFramebuffers(2, fbos);
    GLuint rbs[3] = {m_sceneColor, m_sceneDepth, m_resolveColor};
    glDeleteRenderbuffers(3, rbs);
    m_sceneFbo = m_resolveFbo = 0;
    m_sceneColor = m_sceneDepth = m_resolveColor = 0;
    m_width = m_height = m_sceneWidth = m_sceneHeight = 0;
}

bool FrameTargets::Ensure(int width, int height, int samples, float scale, std::string& error) {
    width = std::max(1, width);
    height = std::max(1, height);
    scale = std::clamp(scale, 0.1f, 1.0f);
    if (width == m_width && height == m_height && samples == m_askedSamples && scale == m_scale && m_sceneFbo)
        return true;
    Destroy();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    m_samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    m_askedSamples = samples;
    m_scale = scale;
    const int sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));

    bool ok = MakeTarget(sceneW, sceneH, m_samples, GL_RGBA8, m_sceneFbo, m_sceneColor, &m_sceneDepth);
    // Without multisampling the scene target is already plain: it doubles as the resolve
    // target, so no copy is made of it.
    if (m_samples > 0) ok = MakeTarget(sceneW, sceneH, 0, GL_RGBA8, m_resolveFbo, m_resolveColor, nullptr) && ok;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        error = "the frame's render targets are incomplete (" + std::to_string(width) + "x" + std::to_string(height) +
                ", " + std::to_string(m_samples) + " samples, scale " + std::to_string(scale) + ")";
        Destroy();
        return false;
    }
    m_width = width;
    m_height = height;
    m_sceneWidth = sceneW;
    m_sceneHeight = sceneH;
    return true;
}

void FrameTargets::BindScene() const {
    m_overlayBound = false;
    glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFbo);
    glViewport(0, 0, m_sceneWidth, m_sceneHeight);
}

void FrameTargets::BindOverlay() const {
    // At full scale the UI goes straight into the (multisampled) 3D image, as it always has.
    if (!scaled()) {
        BindScene();
        return;
    }
    // Enlarged straight into the window: a copy of the whole screen less per frame (an
    // enlarging copy needs a plain source, and a plain target of any format will do).
    if (!m_overlayBound) {
        const uint32_t plain = m_samples > 0 ? m_resolveFbo : m_sceneFbo;
        if (m_samples > 0) Blit(m_sceneFbo, m_resolveFbo, m_sceneWidth, m_sceneHeight, m_sceneWidth, m_sceneHeight);
        Blit(plain, 0, m_sceneWidth, m_sceneHeight, m_width, m_height);
        m_overlayBound = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_width, m_height);
}

void FrameTargets::ResolveAndPresent() const {
    if (scaled()) {
        BindOverlay();  // resolves and enlarges the 3D image if no UI was drawn
    } else {
        uint32_t plain = m_sceneFbo;
        if (m_samples > 0) {
            Blit(m_sceneFbo, m_resolveFbo, m_width, m_height, m_width, m_height);
            plain = m_resolveFbo;
        }
        // The window's own buffer may differ in format; a copy from the plain image is always allowed.
        Blit(plain, 0, m_width, m_height, m_width, m_height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_overlayBound = false;
}

void FrameTargets::ReadPixels(std::vector<uint8_t>& out) const {
    out.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    const uint32_t image = scaled() ? 0 : (m_samples > 0 ? m_resolveFbo : m_sceneFbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, image);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
}

}  // namespace Engine
