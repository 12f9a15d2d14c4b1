#include "engine/platform/Vibration.h"

namespace Engine {

namespace {
std::unique_ptr<VibrationBackend>& Backend() {
    static std::unique_ptr<VibrationBackend> backend;
    return backend;
}
}  // namespace

bool Vibration::IsSupported() { return backend() && backend()->IsSupported(); }

void Vibration::Vibrate(int milliseconds) {
    if (milliseconds > 0 && IsSupported()) backend()->Vibrate(milliseconds);
}

void Vibration::VibrateDefault() {
    if (IsSupported()) backend()->VibrateDefault();
}

void Vibration::SetBackend(std::unique_ptr<VibrationBackend> backend) { Backend() = std::move(backend); }
VibrationBackend* Vibration::backend() { return Backend().get(); }

}  // namespace Engine
