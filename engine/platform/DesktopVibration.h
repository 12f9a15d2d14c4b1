#pragma once
#include <memory>

#include "engine/platform/Vibration.h"

namespace Engine {

/// Vibration through the first haptic device that can rumble (SDL haptics), looked for
/// on first use; unsupported when there is none.
std::unique_ptr<VibrationBackend> CreateDesktopVibration();

}  // namespace Engine
