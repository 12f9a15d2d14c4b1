#pragma once
// Small battle scenes built in code and run through whole engine frames (physics,
// animation and all), plus helpers that set designer fields the way data does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/JsonData.h"
#include "engine/data/Template.h"
#include "tests/engine/physics/PhysicsTestScene.h"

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

/// A template of the game's assets; a failure to load fails the test with the reason.
inline Engine::TemplateRef LoadTemplate(const std::string& path) {
    std::string error;
    Engine::TemplateRef t = Engine::Resources::Load<Engine::Template>(path, &error);
    EXPECT_TRUE(t) << error;
    return t;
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

/// The physics tests' code-built scene, run through whole engine frames.
using Scene = PhysicsTest::Scene;

}  // namespace BattleTest
