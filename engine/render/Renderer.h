#pragma once
#include <string>

namespace Engine {

/// Draws the frame (frame step 7); absent in headless runs.
class Renderer {
public:
    void Render() {}
    /// Writes the image of the frame just drawn as a PNG.
    bool Screenshot(const std::string& /*path*/) { return false; }
};

}  // namespace Engine
