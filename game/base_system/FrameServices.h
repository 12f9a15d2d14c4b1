#pragma once

namespace BaseSystem {

class SystemManager;

/// Creates the frame services in their start-up order, each under the system group:
/// save store, input manager, render manager, system canvas, fade manager, texts.
void CreateFrameServices(SystemManager& manager);

}  // namespace BaseSystem
