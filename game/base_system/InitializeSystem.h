#pragma once

namespace BaseSystem {

/// The start-up hook: runs once per process, after start-up and before the first scene.
class InitializeSystem {
public:
    static void RuntimeInitializeApplication();
};

}  // namespace BaseSystem
