/*
 * Carries objects and components from creation through the frame passes to destruction. An
 * attached component gets OnCreate and OnEnable, waits in m_newComponents until MergeNewComponents
 * sorts it into m_components, and joins the pass lists once CallFirstFrame has started it. Destroy
 * queues a request, DestroyPending runs the callbacks and sets the destroyed flags, and
 * CollectGarbage frees the memory afterwards. Because the lists hold raw pointers, CollectGarbage
 * removes dead components from them before freeing objects, and raises m_componentsEpoch so that a
 * pass still running stops.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {
World* g_current = nullptr;
}

namespace {
// Room made up front for the lists that destruction uses, so that they do not grow in play.
constexpr size_t DESTROY_ROOM = 256;
}  // namespace

// Worlds nest: the new one becomes current and remembers the one before it, which the destructor
// restores. They must therefore end in the reverse order of their construction.
World::World() : m_previous(g_current), m_scenes(*this) {
    g_current = this;
    m_destroyQueue.reserve(DESTROY_ROOM);
    m_dueScratch.reserve(DESTROY_ROOM);
    m_doomedScratch.reserve(DESTROY_ROOM);
    m_treeScratch.resize(4);
    for (auto& list : m_treeScratch) list.reserve(DESTROY_ROOM);
    Routine::ReserveFrames();
}

World::~World() {
    // g_current is put back last, so callbacks that run during this teardown still reach this
    // world through Current().
    m_scenes.UnloadAll();
    CollectGarbage();
    m_objects.clear();
    g_current = m_previous;
}

World& World::Current() {
    CORPS_ASSERT(g_current, "no World is running");
    return *g_current;
}

World* World::TryCurrent() { return g_current; }

// --- objects -------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->m_id = m_objectTable.Add(*go);
    go->m_world = this;
    NoteHierarchyChange();
    go->m_name = std::move(name);
    m_objects.push_back(std::move(owned));

    auto transform = std::make_unique<Transform>();
    go->m_transform = transform.get();
    if (parent) {
        transform->m_parent = parent;
        parent->m_children.push_back(transform.get());
        go->m_scene = parent->gameObject().scene();
        go->m_activeInHierarchy = parent->gameObject().activeInHierarchy();
    } else {
        go->m_scene = m_scenes.TargetScene();
        go->m_scene->m_roots.push_back(go);
    }
    // Parent, scene and active state are filled in before this call because OnComponentAttached
    // reads activeInHierarchy to decide whether the component is created at once.
    go->AttachComponent(std::move(transform));
    return go;
}

// Only queues the request; DestroyPending carries it out. A delay of zero or less also sets
// m_destroyRequested right away, while a delayed request leaves the flag clear until it is due. At
// time 10, a delay of 2.5 is due at 12.5 and a delay of -1 at 10. The queue keeps an id rather
// than a pointer, since the object may be freed before its turn, and a second request for the same
// object is skipped once the first has been carried out.
void World::Destroy(Object* object, float delaySeconds) {
    if (!object || object->m_destroyed) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroy: a transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    if (delaySeconds <= 0.0f) object->m_destroyRequested = true;
    m_destroyQueue.push_back({object->Id(), m_clock.time + std::max(0.0f, delaySeconds)});
}

// Moves the whole tree that contains the object, because a scene lists only roots. The root leaves
// the old scene's list before it joins the persistent one, so it is never listed in both.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    NoteLayoutChange();
    GameObject& root = object->transform().root()->gameObject();
    Scene* persistent = m_scenes.persistentScene();
    if (root.scene() == persistent) return;
    if (Scene* s = root.scene()) {
        auto& roots = s->m_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
    }
    persistent->m_roots.push_back(&root);
    root.transform().SetScene(persistent);
}

// Splits off the root's name and leaves the rest to Transform::Find: "/a/b/c" looks for a root "a"
// and then "b/c" below it. Only an object active in the hierarchy counts as found. When several
// roots share the name, one that gives no match does not end the search.
GameObject* World::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* found = nullptr;
    ForEachRoot([&](GameObject& root) {
        if (found || root.IsDestroyed() || root.name() != first) return;
        if (rest.empty()) {
            if (root.activeInHierarchy()) found = &root;
        } else if (Transform* t = root.transform().Find(rest); t && t->gameObject().activeInHierarchy()) {
            found = &t->gameObject();
        }
    });
    return found;
}

namespace {
// Maps the id of each copied object, transform and component to its copy. An id from outside the
// copied tree gives nullptr, which tells a field's copy operation that the reference has no
// counterpart.
class MapCopyContext final : public CopyContext {
public:
    std::unordered_map<uint64_t, Object*> map;
    Object* MapToCopy(ObjectId original) const override {
        auto it = map.find(original.Key());
        return it == map.end() ? nullptr : it->second;
    }
};

// Builds the copy depth first, parent before children, and records component pairs without copying
// their registered fields. Those have to wait until the map is complete, since a field may refer
// to an object that is copied later.
void CopyTree(World& world, const GameObject& src, Transform* parent, MapCopyContext& ctx,
              std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject* dst = world.CreateObject(src.name(), parent);
    dst->SetTag(src.tag());
    dst->SetLayer(src.layer());
    dst->SetActive(src.activeSelf());
    const Transform& st = src.transform();
    dst->transform().SetLocalPosition(st.localPosition());
    dst->transform().SetLocalRotation(st.localRotation());
    dst->transform().SetLocalScale(st.localScale());
    ctx.map[src.Id().Key()] = dst;
    ctx.map[st.Id().Key()] = &dst->transform();
    for (auto& c : src.components()) {
        // CreateObject has already given the copy its transform, and the pose was set above, so
        // attaching another would break the rule of one transform per object.
        if (c.get() == &st || c->IsDestroyed()) continue;
        const TypeInfo* type = TypeRegistry::Get().FindFor(*c);
        if (!type) {
            Log::Error("Instantiate: a component of '" + src.Path() + "' has no registered type and is not copied");
            continue;
        }
        auto copy = type->Create();
        copy->SetEnabled(c->enabled());
        Component* raw = dst->AttachComponent(std::move(copy));
        ctx.map[c->Id().Key()] = raw;
        pairs.emplace_back(c.get(), raw);
    }
    for (Transform* child : st.children())
        if (!child->gameObject().IsDestroyed()) CopyTree(world, child->gameObject(), &dst->transform(), ctx, pairs);
}
}  // namespace

// Works in three steps inside one construction scope: build the tree, copy the fields, then let
// EndConstruction run OnCreate. That way OnCreate sees the copied field values and a complete tree
// instead of defaults.
GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    MapCopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    BeginConstruction();
    CopyTree(*this, original, parent, ctx, pairs);
    auto* copy = static_cast<GameObject*>(ctx.MapToCopy(original.Id()));
    // Without a parent the copy takes the original's world position and rotation; with one it
    // keeps the local pose. An original at local x 1 under an unrotated, unscaled parent at x 5 is
    // copied to x 6 as a root, but to x 11 under a similar parent at x 10.
    if (!parent)
        copy->transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    for (auto& [src, dst] : pairs) {
        // FindFor cannot return null here, because CopyTree leaves out components without a
        // registered type before it records a pair.
        for (const FieldInfo& f : TypeRegistry::Get().FindFor(*src)->fields())
            f.ops->copy(f.access(const_cast<Component&>(*src)), f.access(*dst), ctx);
    }
    EndConstruction();
    return copy;
}

// --- construction ----------------------------------------------------------------

void World::EndConstruction() {
    CORPS_ASSERT(m_constructionDepth > 0, "EndConstruction without BeginConstruction");
    // Scopes may nest, and only the outermost one creates the waiting components.
    if (--m_constructionDepth > 0) return;
    // OnCreate may attach more components (not deferred now): walk by index.
    std::vector<Component*> batch;
    // The waiting list is taken over first, because an OnCreate below may open a construction
    // scope of its own, which would add to m_unbuilt while it was being walked.
    batch.swap(m_unbuilt);
    for (Component* c : batch) c->m_pendingCreate = false;
    for (Component* c : batch) {
        // Checked at each turn, since an earlier OnCreate in the batch may have destroyed or
        // created this component. One whose object is inactive stays uncreated here.
        if (c->IsDestroyed() || c->m_created) continue;
        if (c->m_gameObject->activeInHierarchy()) CreateComponent(*c);
    }
}

// Drops a tree whose components still wait for OnCreate. It sets the destroyed flags directly and
// calls neither OnDisable nor OnDestroy, as there is no earlier callback for them to balance.
void World::DiscardUnbuilt(GameObject* root) {
    if (!root) return;
    std::vector<GameObject*> stack{root};
    root->transform().DetachFromParent();
    NoteHierarchyChange();
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->m_destroyed = go->m_destroyRequested = true;
        for (auto& c : go->m_components) c->m_destroyed = c->m_destroyRequested = true;
        for (Transform* t : go->transform().children()) stack.push_back(&t->gameObject());
    }
    // These raw pointers have to go now: EndConstruction would otherwise read them after
    // CollectGarbage has freed the components.
    m_unbuilt.erase(std::remove_if(m_unbuilt.begin(), m_unbuilt.end(), [](Component* c) { return c->m_destroyed; }),
                    m_unbuilt.end());
    m_deadObjects = true;  // freed with the frame's other garbage, never in the middle of a pass
}

void World::OnComponentAttached(Component& c) {
    NoteHierarchyChange();
    c.m_id = m_objectTable.Add(c);
    c.m_sequence = ++m_sequence;
    if (m_constructionDepth > 0) {
        c.m_pendingCreate = true;
        m_unbuilt.push_back(&c);
        return;
    }
    if (c.m_gameObject->activeInHierarchy()) CreateComponent(c);
}

// m_created is set before OnCreate so that code run by the callback already sees the component as
// created. Transforms stay out of m_newComponents and so take no part in the frame passes. The
// conditions for OnEnable are read after OnCreate, which may have disabled or destroyed the
// component.
void World::CreateComponent(Component& c) {
    c.m_created = true;
    if (&c != &c.m_gameObject->transform()) m_newComponents.push_back(&c);
    c.OnCreate();
    if (c.m_enabled && !c.IsDestroyed() && c.m_gameObject->activeInHierarchy()) NotifyEnabled(c);
}

// m_enabledCalled pairs OnEnable with OnDisable: neither runs twice in a row, and a component that
// was never enabled gets no OnDisable. The flag changes before the callback, so a nested call
// returns at once.
void World::NotifyEnabled(Component& c) {
    if (c.m_enabledCalled) return;
    c.m_enabledCalled = true;
    c.OnEnable();
}

void World::NotifyDisabled(Component& c) {
    if (!c.m_enabledCalled) return;
    c.m_enabledCalled = false;
    c.OnDisable();
}

// --- frame passes ------------------------------------------------------------------

void World::MergeNewComponents() {
    if (m_newComponents.empty()) return;
    for (Component* c : m_newComponents) {
        if (c->m_destroyed) continue;
        int order = c->ExecutionOrder();
        // upper_bound places a component after those of equal order, so ties run in the order they
        // were created. With orders 0, 0, 10 in the list, a new 0 goes to index 2.
        auto at = std::upper_bound(m_components.begin(), m_components.end(), order,
                                   [](int o, const Component* x) { return o < x->ExecutionOrder(); });
        m_components.insert(at, c);
    }
    m_newComponents.clear();
    MarkPassListsStale();
}

// Needed whenever the contents of m_components change, since both the pass lists and m_unstarted
// are drawn from it. MarkPassesStale alone is enough when components have merely started.
void World::MarkPassListsStale() {
    MarkPassesStale();
    m_unstartedStale = true;
}

void World::MarkPassesStale() {
    for (bool& stale : m_passListStale) stale = true;
}

// Rebuilds the list only when it is marked stale, and walks m_components in order, so execution
// order carries over. Active and enabled states are left out because they can change without
// marking the list; ForEachCallable checks them.
std::vector<Component*>& World::PassList(int index, uint8_t pass) {
    std::vector<Component*>& list = m_passLists[index];
    if (!m_passListStale[index]) return list;
    m_passListStale[index] = false;
    list.clear();
    list.reserve(m_components.capacity());  // grows with m_components, never in between
    for (Component* c : m_components)
        if (!(c->m_noPasses & pass) && c->m_started) list.push_back(c);
    return list;
}

// `pass` must have exactly one bit set, as the position of that bit picks the list: binary 100
// uses index 2.
template <class F>
void World::ForEachCallable(uint8_t pass, F&& f) {
    // Components made during the pass wait in m_newComponents: the list does not change,
    // unless a scene replaced inside a callback freed components (then the pass ends).
    int index = std::countr_zero(static_cast<unsigned>(pass));
    const std::vector<Component*>& list = PassList(index, pass);
    const uint32_t epoch = m_componentsEpoch;
    // The epoch is compared before each element is read, because after a change the list may point
    // to freed components.
    for (size_t i = 0, n = list.size(); i < n && epoch == m_componentsEpoch; ++i) {
        Component* c = list[i];
        // Repeated for each component just before its call, since a callback earlier in the same
        // pass may have disabled, deactivated or destroyed it.
        if (!(c->m_noPasses & pass) && c->m_started && !c->m_destroyed && c->m_enabled &&
            c->m_gameObject->activeInHierarchy()) {
            f(*c);
            // The engine's empty callback marks a type that has none: leave it out from now.
            if (c->m_noPasses & pass) m_passListStale[index] = true;
        }
    }
}

// Gives each component its one OnFirstFrame, in execution order. Those not active and enabled
// remain in m_unstarted and are tried again at the next call; those made by a callback wait in
// m_newComponents for the next merge.
void World::CallFirstFrame() {
    MergeNewComponents();
    if (m_unstartedStale) {
        m_unstartedStale = false;
        m_unstarted.clear();
        m_unstarted.reserve(m_components.capacity());
        for (Component* c : m_components)
            if (!c->m_started) m_unstarted.push_back(c);
    }
    const uint32_t epoch = m_componentsEpoch;
    bool started = false;
    for (size_t i = 0, n = m_unstarted.size(); i < n && epoch == m_componentsEpoch; ++i) {
        Component* c = m_unstarted[i];
        if (!c->m_started && !c->m_destroyed && c->IsActiveAndEnabled()) {
            c->m_started = true;
            started = true;
            c->OnFirstFrame();
        }
    }
    // The pass lists hold only started components: the ones started here join them.
    if (started) MarkPassesStale();
    // After an epoch change m_unstarted may hold freed pointers, so the erase below must not read
    // them.
    if (epoch != m_componentsEpoch) return;  // the list was rebuilt stale
    std::erase_if(m_unstarted, [](const Component* c) { return c->m_started; });
}

void World::CallUpdate() {
    ForEachCallable(Component::PASS_UPDATE, [](Component& c) { c.OnUpdate(); });
}
void World::CallPhysicsStep() {
    ForEachCallable(Component::PASS_PHYSICS_STEP, [](Component& c) { c.OnPhysicsStep(); });
}
void World::CallAfterUpdate() {
    ForEachCallable(Component::PASS_AFTER_UPDATE, [](Component& c) { c.OnAfterUpdate(); });
}
void World::CallGui() {
    ForEachCallable(Component::PASS_GUI, [](Component& c) { c.OnGui(); });
}

void World::ResumeRoutines() { m_routines.ResumeAll(m_clock.frameCount, m_clock.time, m_clock.unscaledTime); }

// Merging first lets components made since the last frame pass hear the event too. Unlike the
// frame passes, this does not wait for a component's OnFirstFrame.
void World::BroadcastFocus(bool focused) {
    MergeNewComponents();
    for (size_t i = 0, n = m_components.size(); i < n; ++i)
        if (m_components[i]->IsActiveAndEnabled()) m_components[i]->OnApplicationFocus(focused);
}

void World::BroadcastQuit() {
    MergeNewComponents();
    for (size_t i = 0, n = m_components.size(); i < n; ++i)
        if (m_components[i]->IsActiveAndEnabled()) m_components[i]->OnApplicationQuit();
}

// --- destruction ------------------------------------------------------------------

void World::DestroyPending() {
    // Destroy callbacks may request more destruction; carry out what is due until none is.
    for (int round = 0; round < 16 && !m_destroyQueue.empty(); ++round) {
        m_dueScratch.clear();
        // Moves what is due to the end of the queue and then into m_dueScratch, because callbacks
        // may append to the queue while the due entries are handled. At time 12.5 an entry due at
        // 12.5 is taken and one due at 12.6 stays. A request without delay made by a callback is
        // picked up in the next round; after 16 rounds the remainder waits for the next call.
        auto keep = std::partition(m_destroyQueue.begin(), m_destroyQueue.end(),
                                   [&](const PendingDestroy& p) { return p.due > m_clock.time + 1e-9; });
        m_dueScratch.assign(keep, m_destroyQueue.end());
        m_destroyQueue.erase(keep, m_destroyQueue.end());
        if (m_dueScratch.empty()) break;
        for (const PendingDestroy& p : m_dueScratch) {
            Object* o = Object::Resolve(p.id);
            if (!o || o->m_destroyed) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
    CollectGarbage();
}

// Destroys a whole tree in phases: every component is disabled and its routines stopped before the
// first OnDestroy runs, so no OnDestroy meets a part of the tree that is still enabled. Memory is
// left to CollectGarbage, which keeps pointers held by a running pass valid until then.
void World::DestroyNow(GameObject& root) {
    if (root.m_destroyed) return;
    if (static_cast<size_t>(m_destroyDepth) >= m_treeScratch.size()) m_treeScratch.emplace_back();
    // Each nested call uses the list at its own depth, so a destruction started from a callback
    // does not overwrite the tree being walked here.
    std::vector<GameObject*>& tree = m_treeScratch[static_cast<size_t>(m_destroyDepth)];
    ++m_destroyDepth;
    tree.clear();
    tree.push_back(&root);
    // The list grows while it is walked, which collects the tree level by level without recursion.
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* t : tree[i]->transform().children()) tree.push_back(&t->gameObject());
    for (GameObject* go : tree) go->m_destroyRequested = true;
    NoteHierarchyChange();
    for (GameObject* go : tree)
        for (auto& c : go->m_components) {
            NotifyDisabled(*c);
            m_routines.StopAll(*c);
        }
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            Component& c = *go->m_components[i];
            if (c.m_created && !c.m_destroyed) {
                // Set before the callback, so that a nested attempt to destroy this component
                // returns early. Components that were never created get the flag below without an
                // OnDestroy.
                c.m_destroyed = true;
                c.OnDestroy();
            }
            c.m_destroyed = c.m_destroyRequested = true;
        }
    for (GameObject* go : tree) go->m_destroyed = true;
    tree.clear();
    --m_destroyDepth;
    // Only the root is unlinked; its descendants are freed along with it, so the links inside the
    // tree can stay.
    root.transform().DetachFromParent();
    m_deadObjects = true;
}

// The component stays in its object's list, flagged as destroyed, until CollectGarbage removes it;
// m_deadLoneComponents makes that sweep happen.
void World::DestroyComponentNow(Component& c) {
    if (c.m_destroyed) return;
    NoteHierarchyChange();
    c.m_destroyRequested = true;
    NotifyDisabled(c);
    m_routines.StopAll(c);
    c.m_destroyed = true;
    if (c.m_created) c.OnDestroy();
    m_deadLoneComponents = true;
}

void World::CollectGarbage() {
    if (!m_deadObjects && !m_deadLoneComponents) return;
    auto dead = [](const Component* c) { return c->m_destroyed; };
    // The flag is read through the pointers, so this has to run before any component is freed.
    auto firstDead = std::remove_if(m_components.begin(), m_components.end(), dead);
    if (firstDead != m_components.end()) {
        m_components.erase(firstDead, m_components.end());
        ++m_componentsEpoch;
        MarkPassListsStale();
    }
    m_newComponents.erase(std::remove_if(m_newComponents.begin(), m_newComponents.end(), dead), m_newComponents.end());
    // Components destroyed on their own leave their (living) object's list here.
    if (m_deadLoneComponents) {
        m_deadLoneComponents = false;
        for (auto& go : m_objects) {
            // Dead objects are freed whole further down, together with their components.
            if (go->m_destroyed) continue;
            auto& list = go->m_components;
            list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c->m_destroyed; }),
                       list.end());
        }
    }
    if (!m_deadObjects) return;
    m_deadObjects = false;
    // Free whole trees: children first so no transform outlives its parent's list. The
    // living keep their order (a stable partition, without its buffer).
    std::vector<std::unique_ptr<GameObject>>& doomed = m_doomedScratch;
    size_t kept = 0;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        // Closes the gaps in place. With A, B, C and B dead, B moves to doomed, C moves from index
        // 2 to 1, and the resize leaves two. The index test avoids moving an element onto itself.
        if (m_objects[i]->m_destroyed)
            doomed.push_back(std::move(m_objects[i]));
        else if (kept++ != i)
            m_objects[kept - 1] = std::move(m_objects[i]);
    }
    m_objects.resize(kept);
    for (auto& go : doomed) {
        // Components go before their object; the object's slot is freed last.
        while (!go->m_components.empty()) go->m_components.pop_back();
    }
    doomed.clear();
}

// --- clocks ---------------------------------------------------------------------------

void World::AdvanceClock(float unscaledDelta) {
    Clock& c = m_clock;
    ++c.frameCount;
    m_routines.BeginFrame(c.frameCount);
    // Negative steps count as zero and long ones are cut, which holds for the unscaled clock as
    // well. With a maximum of 0.1 and a time scale of 0.5, a step of 0.25 advances unscaledTime by
    // 0.1 and time by 0.05. A time scale of 0 stops time while unscaledTime runs on.
    float dt = std::min(std::max(unscaledDelta, 0.0f), c.maximumDeltaTime);
    c.unscaledDeltaTime = dt;
    c.deltaTime = dt * c.timeScale;
    c.time += c.deltaTime;
    c.unscaledTime += dt;
}

}  // namespace Engine
