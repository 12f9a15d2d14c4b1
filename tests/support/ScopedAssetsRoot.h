#pragma once
#include <string>

#include "engine/core/Resources.h"

namespace TestSupport {

/// Points the assets folder at a test folder for one scope; the asset cache is emptied
/// on entry and exit so no test sees another folder's assets under the same path.
class ScopedAssetsRoot {
public:
    explicit ScopedAssetsRoot(std::string root) : m_previous(Engine::Resources::Root()) {
        Engine::Resources::UnloadAll();
        Engine::Resources::SetRoot(std::move(root));
    }
    ~ScopedAssetsRoot() {
        Engine::Resources::UnloadAll();
        Engine::Resources::SetRoot(m_previous);
    }
    ScopedAssetsRoot(const ScopedAssetsRoot&) = delete;
    ScopedAssetsRoot& operator=(const ScopedAssetsRoot&) = delete;

private:
    std::string m_previous;
};

}  // namespace TestSupport
