#pragma once
#include "engine/platform/Platform.h"

namespace Engine {

/// Process-wide application settings and requests.
class Application {
public:
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    /// The platform kind the game sees (the real one, or the --platform setting).
    static PlatformKind platform() { return s_platform; }
    static void SetPlatform(PlatformKind kind) { s_platform = kind; }
    static bool isMobilePlatform() { return s_platform != PlatformKind::Desktop; }
    /// Asks the engine to stop after this frame.
    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    static void ResetQuit() { s_quitRequested = false; }

private:
    static inline int s_targetFrameRate = -1;
    static inline PlatformKind s_platform = PlatformKind::Desktop;
    static inline bool s_quitRequested = false;
};

}  // namespace Engine
