#pragma once
// Short vibrations of the device. The desktop uses a haptic (rumble) device where one is
// connected; without one vibration is unsupported and every call does nothing. A phone
// build plugs in its vibrator service behind VibrationBackend.
#include <memory>

namespace Engine {

/// The platform side of vibration.
class VibrationBackend {
public:
    virtual ~VibrationBackend() = default;
    virtual bool IsSupported() = 0;
    virtual void Vibrate(int milliseconds) = 0;
    /// The platform's own default vibration (its length is the platform's).
    virtual void VibrateDefault() = 0;
};

class Vibration {
public:
    static bool IsSupported();
    /// Vibrates for about this long; nothing when unsupported or not positive.
    static void Vibrate(int milliseconds);
    /// The platform's generic handheld vibration.
    static void VibrateDefault();

    /// Installs the back end (null: unsupported). The engine installs one at start.
    static void SetBackend(std::unique_ptr<VibrationBackend> backend);
    static VibrationBackend* backend();
};

}  // namespace Engine
