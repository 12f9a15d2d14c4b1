#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace Engine {

class World;

/// Scene loading. Loads requested during a frame complete at the start of the next one
/// (step 1 of the frame): a single load destroys every loaded scene except the persistent
/// one, then builds the new scene; an additive load adds a scene beside the others.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    /// The build list: scene names in build order (index = build index).
    void SetBuildList(std::vector<std::string> names) { m_buildList = std::move(names); }
    int BuildIndexOf(std::string_view name) const;
    void SetBuilder(SceneBuilder builder) { m_builder = std::move(builder); }

    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<SceneLoadOperation> LoadSceneAdditive(std::string_view name);
    /// Reloads the active scene by its build index.
    void ReloadActiveScene();

    /// Loads a scene now, replacing the loaded ones; false when it cannot be built. Used at
    /// start-up and by tools; game code requests loads with LoadScene.
    bool LoadSceneNow(std::string_view name);

    Scene* activeScene() const { return m_active; }
    Scene* persistentScene() const { return m_persistent.get(); }
    /// The scene objects are created in when they have no parent: the one being built,
    /// else the active scene.
    Scene* TargetScene() const;
    Scene* GetSceneByName(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return m_scenes; }

    /// Frame step 1: carries out requested loads.
    void CompletePendingLoads();
    /// Destroys every scene (used when the world shuts down).
    void UnloadAll();

private:
    struct Pending {
        std::string name;
        bool additive = false;
        std::shared_ptr<SceneLoadOperation> operation;
    };
    bool Build(const std::string& name, bool additive);
    void UnloadScene(Scene& scene);

    World& m_world;
    std::vector<std::string> m_buildList;
    SceneBuilder m_builder;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
    Scene* m_building = nullptr;
    std::vector<Pending> m_pending;
};

}  // namespace Engine
