/*
 * Creates components through registered factories and looks types up by name for data or by C++
 * type for live components, with the registry owning every TypeInfo.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"

namespace Engine {

std::unique_ptr<Component> TypeInfo::Create() const {
    auto c = m_factory();
    // FindFor reads the type from the component itself first, so a component made here skips the
    // hash lookup that one made directly in code needs.
    c->m_type = this;
    return c;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (auto& f : m_fields)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (auto& m : m_methods)
        if (m.name == name) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> factory) {
    // Each TypeInfo has its own heap allocation, so the pointers in m_byType and the reference
    // returned here stay valid when m_types grows.
    m_types.push_back(std::make_unique<TypeInfo>(std::move(name)));
    m_types.back()->m_factory = std::move(factory);
    m_byType.emplace(type, m_types.back().get());
    return *m_types.back();
}

TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (auto& t : m_types)
        if (t->name() == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Component& component) const {
    if (component.Type()) return component.Type();
    return Find(std::type_index(typeid(component)));
}

}  // namespace Engine
