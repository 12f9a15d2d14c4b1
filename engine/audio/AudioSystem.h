#pragma once

namespace Engine {

/// Mixes the playing sources (frame step 7); silent when no device is open.
class AudioSystem {
public:
    void Mix(float /*realDelta*/) {}
};

}  // namespace Engine
