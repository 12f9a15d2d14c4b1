#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

/// A loaded scene: a name, its build index (-1 when not in the build list) and its root
/// objects in creation order. The persistent scene holds objects that survive loads.
class Scene {
public:
    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    bool isPersistent() const { return m_persistent; }
    const std::vector<GameObject*>& rootObjects() const { return m_roots; }

private:
    friend class World;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    std::string m_name;
    int m_buildIndex = -1;
    bool m_persistent = false;
    std::vector<GameObject*> m_roots;
};

/// Completion of an additive load; routines wait on isDone().
class SceneLoadOperation {
public:
    bool isDone() const { return m_done; }
    /// False when the scene could not be built (unknown name or bad file).
    bool succeeded() const { return m_succeeded; }

private:
    friend class SceneManager;
    bool m_done = false;
    bool m_succeeded = false;
};

/// Builds a scene's objects from its file. Supplied by the data loader.
using SceneBuilder = std::function<bool(const std::string& sceneName, Scene& into)>;

}  // namespace Engine
