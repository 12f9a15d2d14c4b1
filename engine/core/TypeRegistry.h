#pragma once
// The field registry: every component type registers its name, a factory, the fields a
// designer sets (under their data names, e.g. "m_radius") and the methods that data may
// call by name (button presses, animation events). One mechanism serves scene files,
// templates and live copies.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldRange.h"
#include "engine/core/FieldTraits.h"

namespace Engine {

class Component;

struct FieldInfo {
    std::string name;
    std::function<void*(Component&)> access;
    const FieldOps* ops = nullptr;
    /// The valid values of a number field; no check when null.
    bool (*checkRange)(const void* field, const FieldRange& range, std::string& error) = nullptr;
    FieldRange range;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

/// One registered component type.
class TypeInfo {
public:
    explicit TypeInfo(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    std::unique_ptr<Component> Create() const;

    /// Registers a designer-set field under its data name.
    template <class C, class V>
    TypeInfo& Field(std::string name, V C::*member) {
        m_fields.push_back(
            {std::move(name), [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); }, OpsFor<V>()});
        return *this;
    }
    /// Registers a number field (or a vector, colour or list of numbers) whose data
    /// values must lie in `range`; data outside it is refused where it is read.
    template <class C, class V>
    TypeInfo& Field(std::string name, V C::*member, FieldRange range) {
        Field(std::move(name), member);
        m_fields.back().checkRange = &CheckFieldRange<V>;
        m_fields.back().range = range;
        return *this;
    }
    /// Registers a method that data can call by name.
    template <class C>
    TypeInfo& Method(std::string name, void (C::*method)()) {
        m_methods.push_back({std::move(name), [method](Component& c) { (static_cast<C&>(c).*method)(); }});
        return *this;
    }

    const std::vector<FieldInfo>& fields() const { return m_fields; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

private:
    friend class TypeRegistry;
    std::string m_name;
    std::function<std::unique_ptr<Component>()> m_factory;
    std::vector<FieldInfo> m_fields;
    std::vector<MethodInfo> m_methods;
};

template <class T>
concept Describable = requires(TypeInfo& t) {
    T::Describe(t);
};

/// All component types known to the engine and the game.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    /// Registers T under `name`; calls T::Describe(TypeInfo&) to list its fields when it
    /// has one (a derived type's Describe calls its base's first). Registering twice
    /// returns the first registration.
    template <class T>
    TypeInfo& Register(std::string name) {
        if (TypeInfo* existing = FindMutable(std::type_index(typeid(T)))) return *existing;
        TypeInfo& info =
            Add(std::move(name), std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); });
        if constexpr (Describable<T>) T::Describe(info);
        return info;
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindFor(const Component& component) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }

private:
    TypeInfo& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> factory);
    TypeInfo* FindMutable(std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    // By C++ type: components made in code are looked up for every copy and state hash.
    std::unordered_map<std::type_index, TypeInfo*> m_byType;
};

}  // namespace Engine
