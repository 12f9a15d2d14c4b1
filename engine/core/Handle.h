#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace Engine {

/// Weak reference to an engine object. Reads empty (== nullptr, false) once the
/// target has been destroyed; never dangles.
template <class T>
class Handle {
public:
    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    Handle(T* target) : m_id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The target, or nullptr when it is gone.
    T* Get() const { return static_cast<T*>(Object::Resolve(m_id)); }
    T* operator->() const {
        T* p = Get();
        CORPS_ASSERT(p, "an empty handle (never set, or its object destroyed) was dereferenced");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    /// Two handles are equal when they name the same object; two dead handles are equal.
    template <class U>
    bool operator==(const Handle<U>& o) const {
        return Get() == o.Get();
    }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectId Id() const { return m_id; }

private:
    ObjectId m_id;
};

}  // namespace Engine
