#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class World;

/// A named node of a scene: tag, layer, active flag, a transform and an ordered list of
/// components. Made through World (CreateObject, Instantiate, scene loads) and destroyed
/// through World::Destroy; reach it across frames through Handle<GameObject>.
class GameObject final : public Object {
public:
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    Transform& transform() { return *m_transform; }
    const Transform& transform() const { return *m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Scene* scene() const { return m_scene; }
    /// The world that made this object and numbers it and its components.
    World& world() const { return *m_world; }

    /// Adds a component of type T; its OnCreate runs inside this call when the object is active.
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// Adds an already constructed component (used by the type registry).
    Component* AttachComponent(std::unique_ptr<Component> component, bool deferCreate = false);

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    }
    /// First T on this object or its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform->children())
            if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        GetComponents<T>(out);
        for (Transform* child : m_transform->children())
            child->gameObject().template GetComponentsInChildren<T>(out, includeInactive);
    }
    /// First T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = m_transform; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// Slash-separated path of names from the root of the hierarchy.
    std::string Path() const;

private:
    friend class World;
    friend class Transform;
    GameObject() = default;
    void RefreshActiveInHierarchy(bool parentActive);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    Scene* m_scene = nullptr;
    World* m_world = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace Engine
