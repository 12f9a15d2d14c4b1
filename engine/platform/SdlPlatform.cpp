#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#ifdef __ANDROID__
#include "engine/platform/android/AndroidServices.h"
#endif

namespace Engine {

namespace {
bool EnvIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

/// The window size: the wished one, scaled down (keeping its shape) to fit the desktop's
/// usable area with room for the title bar.
void FitToDesktop(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const int titleBar = 48;
    double scale = std::min({1.0, static_cast<double>(usable.h - titleBar) / h, static_cast<double>(usable.w) / w});
    if (scale <= 0.0) return;
    w = std::max(1, static_cast<int>(w * scale));
    h = std::max(1, static_cast<int>(h * scale));
}
}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options, std::string& error) {
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->m_options = options;
#ifndef NDEBUG
    p->m_options.showFrameTime = true;
#endif
    if (EnvIs("CORPS_SHOW_FRAME_TIME", "1")) p->m_options.showFrameTime = true;
    // A hidden window needs no display: without one, draw into an EGL pbuffer.
    const bool askedOffscreen = EnvIs("SDL_VIDEODRIVER", "offscreen");
    if (options.hidden && !HasDisplay() && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL video starts once and lives as long as the process, with its GL library: shutting
    // it down unloads the X11, EGL and Mesa libraries, and whatever they still hold then
    // shows up as leaks from unknown code that no suppression can name.
    static bool videoStarted = false;
    if (!videoStarted) {
        // Phones: portrait only, and the back button comes as a key (SDLK_AC_BACK) instead
        // of finishing the activity.
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return nullptr;
        }
        videoStarted = true;
        SDL_GL_LoadLibrary(nullptr);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.hidden && driver && std::strcmp(driver, "offscreen") == 0 && !askedOffscreen) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own targets: the window needs no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    int w = std::max(1, options.width), h = std::max(1, options.height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
        FitToDesktop(w, h);
    }
    p->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!p->m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    p->m_context = SDL_GL_CreateContext(p->m_window);
    if (!p->m_context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(p->m_window, p->m_context);
    if (options.fixedDelta > 0.0f)
        SDL_GL_SetSwapInterval(0);  // Present paces the fixed step itself, faster than vsync when asked
    else if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);  // adaptive vsync, else plain
    p->RefreshDrawableSize();
    SDL_GetMouseState(&p->m_mouseX, &p->m_mouseY);
    p->m_lastDeltaTick = p->m_nextFrameTick = p->m_statsStartTick = SDL_GetPerformanceCounter();
    return p;
}

SdlPlatform::~SdlPlatform() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
}

std::string SdlPlatform::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

void SdlPlatform::RefreshDrawableSize() { SDL_GL_GetDrawableSize(m_window, &m_drawableW, &m_drawableH); }

Vec2 SdlPlatform::ScreenSize() const { return {static_cast<float>(m_drawableW), static_cast<float>(m_drawableH)}; }

std::optional<RectF> SdlPlatform::SafeArea() const {
#ifdef __ANDROID__
    return Android::SafeArea(m_drawableW, m_drawableH);
#else
    return std::nullopt;
#endif
}

int SdlPlatform::TakeFocusChange() {
    int f = m_focusChange;
    m_focusChange = 0;
    return f;
}

bool SdlPlatform::PumpEvents(InputSystem& input) {
    bool keepRunning = true;
    const bool readInput = m_options.fixedDelta <= 0.0f;
    float wheel = 0.0f;
    m_pressedThisFrame = 0;
    SDL_Event e;
    bool pausing = false;
    while (!pausing && SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                keepRunning = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // A phone app is being paused. SDL blocks the game's thread in the next poll
                // once the app has read the rest of the pause events, and the app may be
                // killed while paused: end this frame here, so the game saves as on focus loss.
                m_focusChange = -1;
                pausing = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                m_focusChange = 1;
                break;
            case SDL_KEYDOWN:
                // The phone's back button (SDL_HINT_ANDROID_TRAP_BACK_BUTTON) leaves the game as a
                // closed window does.
                if (e.key.keysym.sym == SDLK_AC_BACK) keepRunning = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    m_focusChange = 1;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    m_focusChange = -1;
                break;
            case SDL_MOUSEMOTION:
                m_mouseX = e.motion.x;
                m_mouseY = e.motion.y;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL's cursor state is already where the queued motion ends; a drag that
                // starts in this frame starts where the button went down.
                if (!m_pressedThisFrame) {
                    m_pressX = e.button.x;
                    m_pressY = e.button.y;
                }
                m_pressedThisFrame |= SDL_BUTTON(e.button.button);
                m_mouseX = e.button.x;
                m_mouseY = e.button.y;
                break;
            case SDL_MOUSEBUTTONUP:
                m_mouseX = e.button.x;
                m_mouseY = e.button.y;
                break;
            case SDL_MOUSEWHEEL:
                wheel += (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY) * 0.1f;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                OnFinger(e.type, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
                break;
            default:
                break;
        }
    }
    RefreshDrawableSize();
    if (!readInput) return keepRunning;

    int ww = 1, wh = 1;
    Uint32 held = SDL_GetMouseState(nullptr, nullptr) | m_pressedThisFrame;
    const int mx = m_pressedThisFrame ? m_pressX : m_mouseX;
    const int my = m_pressedThisFrame ? m_pressY : m_mouseY;
    SDL_GetWindowSize(m_window, &ww, &wh);
    // Window coordinates (top-left origin) to drawable pixels with a bottom-left origin.
    float sx = static_cast<float>(m_drawableW) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(m_drawableH) / static_cast<float>(std::max(1, wh));
    Vec2 mouse{static_cast<float>(mx) * sx, static_cast<float>(m_drawableH) - static_cast<float>(my) * sy};
    input.FeedMouse(mouse, held & SDL_BUTTON_LMASK, held & SDL_BUTTON_RMASK, held & SDL_BUTTON_MMASK);
    if (wheel != 0.0f) input.FeedWheel(wheel);
    FeedFingers(input);
    return keepRunning;
}

void SdlPlatform::OnFinger(uint32_t type, int64_t sdlId, float x, float y) {
    if (m_options.fixedDelta > 0.0f) return;
    Vec2 pos{x * static_cast<float>(m_drawableW), (1.0f - y) * static_cast<float>(m_drawableH)};
    Finger* slot = nullptr;
    for (Finger& f : m_fingers)
        if (f.active && f.sdlId == sdlId) slot = &f;
    if (type == SDL_FINGERDOWN && !slot) {
        // The lowest free slot, so the first finger down is finger 0, as on a phone.
        for (Finger& f : m_fingers)
            if (!f.active) {
                slot = &f;
                *slot = Finger{sdlId, pos, true, true, false, false};
                break;
            }
        return;
    }
    if (!slot) return;
    slot->position = pos;
    if (type == SDL_FINGERMOTION)
        slot->moved = true;
    else if (type == SDL_FINGERUP)
        slot->ended = true;
}

void SdlPlatform::FeedFingers(InputSystem& input) {
    for (int i = 0; i < kMaxFingers; ++i) {
        Finger& f = m_fingers[i];
        if (!f.active) continue;
        TouchPhase phase = f.began   ? TouchPhase::Began
                           : f.ended ? TouchPhase::Ended
                           : f.moved ? TouchPhase::Moved
                                     : TouchPhase::Stationary;
        input.FeedTouch(i, phase, f.position);
        // A finger lifted in the frame it touched down ends in the next frame.
        if (f.began)
            f.began = false;
        else if (f.ended)
            f.active = false;
        f.moved = false;
    }
}

float SdlPlatform::FrameDelta() {
    if (m_options.fixedDelta > 0.0f) return m_options.fixedDelta;
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - m_lastDeltaTick) / static_cast<double>(SDL_GetPerformanceFrequency());
    m_lastDeltaTick = now;
    return static_cast<float>(dt);
}

double SdlPlatform::FramePeriod(int targetFrameRate) const {
    if (m_options.hidden) return 0.0;
    // A fixed step is game time per frame: a window that shows one paces it in real time.
    if (m_options.fixedDelta > 0.0f) return m_options.fixedDelta / std::max(m_options.speed, 1e-3f);
    return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
}

void SdlPlatform::Present(int targetFrameRate) {
    if (m_options.hidden) return;
    SDL_GL_SwapWindow(m_window);
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    if (const double seconds = FramePeriod(targetFrameRate); seconds > 0.0) {
        const uint64_t period = static_cast<uint64_t>(seconds * static_cast<double>(freq));
        m_nextFrameTick += period;
        if (now < m_nextFrameTick) {
            SDL_Delay(static_cast<Uint32>((m_nextFrameTick - now) * 1000 / freq));
            now = SDL_GetPerformanceCounter();
        } else if (now - m_nextFrameTick > period) {
            m_nextFrameTick = now;  // far behind (a stall): start the cadence again
        }
    }
    if (m_options.showFrameTime) ShowFrameTime(now);
}

void SdlPlatform::ShowFrameTime(uint64_t now) {
    ++m_statsFrames;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    double seconds = static_cast<double>(now - m_statsStartTick) / static_cast<double>(freq);
    if (seconds < 1.0) return;
    char title[160];
    std::snprintf(title, sizeof(title), "%s - %.2f ms/frame (%.0f fps)", m_options.title.c_str(),
                  seconds * 1000.0 / m_statsFrames, m_statsFrames / seconds);
    SDL_SetWindowTitle(m_window, title);
    Log::Debug(title);  // the title shows it; --verbose logs it
    m_statsStartTick = now;
    m_statsFrames = 0;
}

}  // namespace Engine
