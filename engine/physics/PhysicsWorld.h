#pragma once
#include "engine/core/ProjectSettings.h"

namespace Engine {

class GameObject;

/// The physics world of the running engine, stepped at the fixed step.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const ProjectSettings& settings) : m_settings(settings) {}
    /// Advances the simulation by one fixed step.
    void Simulate(float /*dt*/) {}
    /// Delivers trigger and collision enter/exit found by the last step.
    void DispatchEvents() {}
    /// Calls f for every active object that carries a rigid body.
    template <class F>
    void ForEachBodyObject(F&&) const {}

private:
    const ProjectSettings& m_settings;
};

}  // namespace Engine
