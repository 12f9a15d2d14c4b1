#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace Engine {

/// Owns every game object, the scenes, the clocks and the routines, and runs the core
/// passes of the frame. One World is current at a time (the engine's, or a test's).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    // --- objects ---------------------------------------------------------------
    /// A new active object with only a transform, under parent (or a root of the target scene).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Requests destruction at the end of the frame, or at the end of the first frame at
    /// least `delaySeconds` of game time later. Destroying a game object destroys its
    /// children; destroying a transform is not allowed (destroy its object).
    void Destroy(Object* object, float delaySeconds = 0.0f);
    /// Moves a root object (or the root of its hierarchy) into the persistent scene.
    void DontDestroyOnLoad(GameObject* object);
    /// Active object at a slash path from a root ("Qubel/Camera"); nullptr if none.
    GameObject* Find(std::string_view path) const;
    /// Copies a live object tree; references inside it point at the copies.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    template <class F>
    void ForEachRoot(F&& f) const {
        for (auto& s : m_scenes.loadedScenes())
            for (GameObject* go : s->rootObjects()) f(*go);
        for (GameObject* go : m_scenes.persistentScene()->rootObjects()) f(*go);
    }

    // --- construction ------------------------------------------------------------
    /// While a construction scope is open, new components wait for OnCreate; closing
    /// the outermost scope creates them in attach order (those on active objects).
    void BeginConstruction() { ++m_constructionDepth; }
    void EndConstruction();
    /// Removes, without callbacks, objects built in a failed construction (they are
    /// detached at once and freed at the end of the frame).
    void DiscardUnbuilt(GameObject* root);

    // --- frame passes (called by the engine's frame, in its order) -----------------
    void CallFirstFrame();
    void CallUpdate();
    void CallPhysicsStep();
    void ResumeRoutines();
    void CallAfterUpdate();
    void CallGui();
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    /// Step 8: carries out due destructions.
    void DestroyPending();
    /// Step 8: advances the clocks by the next frame's real (unscaled) delta.
    void AdvanceClock(float unscaledDelta);

    Clock& clock() { return m_clock; }
    RoutineScheduler& routines() { return m_routines; }
    SceneManager& scenes() { return m_scenes; }
    ProjectSettings& settings() { return m_settings; }
    size_t objectCount() const { return m_objects.size(); }
    /// Every game object that is not destroyed, in creation order.
    template <class F>
    void ForEachObject(F&& f) const {
        for (auto& go : m_objects)
            if (!go->m_destroyed) f(static_cast<const GameObject&>(*go));
    }
    size_t componentCount() const { return m_components.size() + m_newComponents.size(); }
    /// Counts the changes of what a walk of the scenes' trees would find: objects made,
    /// destroyed, re-parented or reordered, switched on or off in the hierarchy, components
    /// attached or destroyed. A walk's result stays good while this has not moved.
    uint64_t hierarchyEpoch() const { return m_hierarchyEpoch; }
    void NoteHierarchyChange() { ++m_hierarchyEpoch; }
    /// Counts the changes that can reorder objects already in the scenes' trees: an object
    /// re-parented, a root moved into the persistent scene, a scene loaded or unloaded. A new
    /// object comes last among its siblings and a destroyed one leaves the others in order,
    /// so a walk that keeps inactive objects and whose reader skips destroyed components
    /// stays in order while this has not moved (new components need a walk of their own).
    uint64_t layoutEpoch() const { return m_layoutEpoch; }
    /// A change of the trees' layout, which is a change of the hierarchy too.
    void NoteLayoutChange() {
        ++m_layoutEpoch;
        ++m_hierarchyEpoch;
    }

    // --- internal, used by GameObject and Component --------------------------------
    void OnComponentAttached(Component& c);
    void CreateComponent(Component& c);
    void NotifyEnabled(Component& c);
    void NotifyDisabled(Component& c);
    /// Destroys one object tree at once with its callbacks (scene unloads use it).
    void DestroyNow(GameObject& go);

private:
    struct PendingDestroy {
        ObjectId id;
        double due = 0.0;
    };
    template <class F>
    void ForEachCallable(uint8_t pass, F&& f);
    void MergeNewComponents();
    void MarkPassListsStale();
    void MarkPassesStale();  // the pass lists only, not the list of components to start
    std::vector<Component*>& PassList(int index, uint8_t pass);
    void DestroyComponentNow(Component& c);
    void CollectGarbage();

    ObjectTable m_objectTable;  // first: it outlives every object of the world
    Clock m_clock;
    ProjectSettings m_settings;
    RoutineScheduler m_routines;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;     // created components, in execution order
    std::vector<Component*> m_newComponents;  // created since the last merge
    // Per frame pass (update, after update, physics step, GUI), the components of
    // m_components in its order less those whose type has no callback for the pass and those
    // whose first frame has not come (pooled objects that were never active); rebuilt before a
    // pass when the components changed, one started, or one was found to skip it.
    static constexpr int PASS_COUNT = 4;
    std::vector<Component*> m_passLists[PASS_COUNT];
    bool m_passListStale[PASS_COUNT] = {true, true, true, true};
    uint32_t m_componentsEpoch = 0;  // bumps whenever m_components loses members
    // The components of m_components (in its order) whose first frame has not come yet.
    std::vector<Component*> m_unstarted;
    bool m_unstartedStale = true;
    std::vector<Component*> m_unbuilt;  // attached inside a construction scope
    std::vector<PendingDestroy> m_destroyQueue;
    std::vector<PendingDestroy> m_dueScratch;
    // Reused by destruction so that a steady frame that destroys allocates nothing: the trees
    // being destroyed (one list per nesting level: a destroy callback may destroy at once)
    // and the objects being freed.
    std::vector<std::vector<GameObject*>> m_treeScratch;
    int m_destroyDepth = 0;
    std::vector<std::unique_ptr<GameObject>> m_doomedScratch;
    // Destroyed since the last collection: whole objects, components of living objects.
    bool m_deadObjects = false;
    bool m_deadLoneComponents = false;
    int m_constructionDepth = 0;
    uint64_t m_sequence = 0;
    uint64_t m_hierarchyEpoch = 0;
    uint64_t m_layoutEpoch = 0;
    World* m_previous = nullptr;
    SceneManager m_scenes;  // last: its destructor unloads scenes through the members above
};

}  // namespace Engine
