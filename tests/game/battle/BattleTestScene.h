#pragma once
// Small battle scenes built in code and run through whole engine frames (physics,
// animation and all), plus helpers that set designer fields the way data does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/app/Runtime.h"
#include "engine/core/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/JsonData.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace BattleTest {

/// Writes a designer field through the type registry, under its data name.
template <class V>
void SetField(Engine::Component& c, const std::string& name, V value) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Get().FindFor(c);
    ASSERT_NE(type, nullptr) << "component type not registered";
    const Engine::FieldInfo* field = type->FindField(name);
    ASSERT_NE(field, nullptr) << "no field " << name;
    *static_cast<V*>(field->access(c)) = std::move(value);
}

inline Engine::Data Json(const std::string& text) {
    Engine::Data data;
    std::string error;
    EXPECT_TRUE(Engine::ParseJson(text, data, error)) << error;
    return data;
}

/// A template made from JSON text (a root object entry).
inline Engine::TemplateRef MakeTemplate(const std::string& name, const std::string& json) {
    return std::make_shared<const Engine::Template>("templates/" + name, Json(json));
}

/// A controller of one looping state playing a clip given as JSON.
inline std::shared_ptr<const Engine::AnimatorController> OneStateController(const std::string& clipJson) {
    std::string error;
    auto clip = Engine::ParseAnimationClip(Json(clipJson), "TestClip", error);
    EXPECT_TRUE(clip) << error;
    auto controller = std::make_shared<Engine::AnimatorController>();
    Engine::AnimatorState state;
    state.name = "Main";
    state.hash = Engine::AnimatorNameHash(state.name);
    state.clip = clip;
    state.loop = true;
    controller->states.push_back(state);
    return controller;
}

class Scene {
public:
    Scene() : m_runtime(Engine::RuntimeConfig{}) {}
    Engine::World& world() { return m_runtime.world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_runtime.RunFrame();
    }
    Engine::GameObject* Object(const std::string& name, Engine::Vec3 position, int layer = 0,
                               Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = world().CreateObject(name, parent);
        go->SetLayer(layer);
        if (parent) go->transform().SetLocalPosition(position);
        else go->transform().SetPosition(position);
        return go;
    }
    Engine::BoxCollider* Box(Engine::GameObject* go, Engine::Vec3 size, bool trigger = false) {
        auto* b = go->AddComponent<Engine::BoxCollider>();
        b->SetSize(size);
        b->SetTrigger(trigger);
        return b;
    }
    Engine::Rigidbody* Body(Engine::GameObject* go, bool kinematic, bool gravity) {
        auto* rb = go->AddComponent<Engine::Rigidbody>();
        rb->SetKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }

private:
    Engine::Runtime m_runtime;
};

}  // namespace BattleTest
