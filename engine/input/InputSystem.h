#pragma once
#include <cstdint>

namespace Engine {

/// Per-frame input state (touches, mouse, wheel, accelerometer) fed by the platform
/// or by injected replay data.
class InputSystem {
public:
    /// Frame step 1: starts a new input frame.
    void BeginFrame(uint64_t frame) { m_frame = frame; }
    uint64_t frame() const { return m_frame; }

private:
    uint64_t m_frame = 0;
};

}  // namespace Engine
