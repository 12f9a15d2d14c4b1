#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace Engine {

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool /*deferCreate*/) {
    CORPS_ASSERT(component, "AttachComponent: no component");
    CORPS_ASSERT(!component->m_gameObject, "AttachComponent: the component is already on an object");
    CORPS_ASSERT(!IsDestroyed(), "AttachComponent: the object is destroyed");
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    m_world->OnComponentAttached(*raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    Transform* parent = m_transform->parent();
    RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    m_world->NoteHierarchyChange();
    World& world = *m_world;
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& c = *m_components[i];
        if (c.IsDestroyed()) continue;
        if (now) {
            if (!c.m_created) {
                if (!c.m_pendingCreate) world.CreateComponent(c);
            } else if (c.m_enabled) {
                world.NotifyEnabled(c);
            }
        } else {
            world.NotifyDisabled(c);
            world.routines().StopAll(c);
        }
        if (m_activeInHierarchy != now) return;  // a callback toggled this object again
    }
    for (size_t i = 0; i < m_transform->children().size(); ++i)
        m_transform->children()[i]->gameObject().RefreshActiveInHierarchy(m_activeInHierarchy);
}

std::string GameObject::Path() const {
    std::string path = m_name;
    for (const Transform* t = m_transform->parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace Engine
