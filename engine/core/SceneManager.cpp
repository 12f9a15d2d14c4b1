#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

SceneManager::SceneManager(World& world) : m_world(world), m_persistent(std::make_unique<Scene>()) {
    m_persistent->m_name = "DontDestroyOnLoad";
    m_persistent->m_persistent = true;
    auto initial = std::make_unique<Scene>();
    initial->m_name = "Untitled";
    m_active = initial.get();
    m_scenes.push_back(std::move(initial));
}

SceneManager::~SceneManager() = default;

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < m_buildList.size(); ++i)
        if (m_buildList[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(std::string_view name) { m_pending.push_back({std::string(name), false, nullptr}); }

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) {
        Log::Error(Log::Format("LoadScene: build index %d is not in the build list", buildIndex));
        return;
    }
    LoadScene(m_buildList[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAdditive(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    m_pending.push_back({std::string(name), true, op});
    return op;
}

void SceneManager::ReloadActiveScene() {
    if (!m_active) return;
    if (m_active->m_buildIndex >= 0)
        LoadScene(m_active->m_buildIndex);
    else
        LoadScene(m_active->m_name);
}

bool SceneManager::LoadSceneNow(std::string_view name) { return Build(std::string(name), false); }

Scene* SceneManager::TargetScene() const {
    if (m_building) return m_building;
    if (m_active) return m_active;
    return m_scenes.empty() ? m_persistent.get() : m_scenes.front().get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : m_scenes)
        if (s->m_name == name) return s.get();
    return nullptr;
}

void SceneManager::CompletePendingLoads() {
    if (m_pending.empty()) return;
    std::vector<Pending> pending;
    pending.swap(m_pending);
    for (Pending& p : pending) {
        bool ok = Build(p.name, p.additive);
        if (p.operation) {
            p.operation->m_done = true;
            p.operation->m_succeeded = ok;
        }
    }
}

void SceneManager::UnloadScene(Scene& scene) {
    m_world.NoteLayoutChange();
    std::vector<GameObject*> roots = scene.m_roots;
    for (GameObject* go : roots) m_world.DestroyNow(*go);
    scene.m_roots.clear();
}

void SceneManager::UnloadAll() {
    for (auto& s : m_scenes) UnloadScene(*s);
    UnloadScene(*m_persistent);
}

bool SceneManager::Build(const std::string& name, bool additive) {
    CORPS_ASSERT(!name.empty(), "LoadScene: no scene name");
    CORPS_ASSERT(additive || !m_building,
                 "LoadSceneNow: a load that replaces every scene cannot run inside a scene's build");
    if (!m_builder) {
        Log::Error("LoadScene: no scene builder is installed");
        return false;
    }
    if (!additive) {
        for (auto& s : m_scenes) UnloadScene(*s);
        m_world.DestroyPending();  // frees the old objects before their scenes go
        m_scenes.clear();
        m_active = nullptr;
    }
    m_world.NoteLayoutChange();
    auto scene = std::make_unique<Scene>();
    scene->m_name = name;
    scene->m_buildIndex = BuildIndexOf(name);
    Scene* raw = scene.get();
    m_scenes.push_back(std::move(scene));
    if (!additive) m_active = raw;
    Scene* outer = m_building;
    m_building = raw;
    bool ok = m_builder(name, *raw);
    m_building = outer;
    if (!ok) {
        Log::Error("LoadScene: scene '" + name + "' could not be loaded");
        UnloadScene(*raw);
        m_world.DestroyPending();
        if (!additive) {
            raw->m_name = "Untitled";  // keep an empty active scene for new objects
            raw->m_buildIndex = -1;
        } else {
            m_scenes.erase(std::find_if(m_scenes.begin(), m_scenes.end(), [&](auto& s) { return s.get() == raw; }));
        }
        return false;
    }
    return true;
}

}  // namespace Engine
