#pragma once
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace BaseSystem {

/// The manager component `T` held by `instance`: made once, on an object of its own named
/// `objectName` in the current world, while `instance` is empty (never made, or its
/// object destroyed with its scene).
template <class T>
T* CreateSingleton(Engine::Handle<T>& instance, const char* objectName) {
    if (!instance) instance = Engine::World::Current().CreateObject(objectName)->template AddComponent<T>();
    return instance.Get();
}

}  // namespace BaseSystem
