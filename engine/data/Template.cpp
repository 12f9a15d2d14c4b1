#include "engine/data/Template.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonData.h"
#include "engine/data/ObjectBuilder.h"

namespace Engine {

namespace {
GameObject* Build(const Template& tmpl, Transform* parent, const Vec3* position, const Quat* rotation) {
    World& world = World::Current();
    world.BeginConstruction();
    ObjectBuilder builder(tmpl.path());
    GameObject* root = builder.BuildTemplate(tmpl.root(), parent);
    if (!root) {
        world.EndConstruction();
        Log::Error("Instantiate: " + builder.error());
        return nullptr;
    }
    if (position) root->transform().SetPositionAndRotation(*position, *rotation);
    world.EndConstruction();
    return root;
}
}  // namespace

GameObject* Instantiate(const Template& tmpl, Transform* parent) { return Build(tmpl, parent, nullptr, nullptr); }

GameObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, Transform* parent) {
    return Build(tmpl, parent, &position, &rotation);
}

TemplateRef LoadTemplateFile(const std::string& path, std::string& error) {
    Data data;
    if (!LoadJsonAsset(path, data, error)) return nullptr;
    if (!data.IsObject()) {
        error = path + ": a template is one object entry (a JSON object)";
        return nullptr;
    }
    return std::make_shared<const Template>(path, std::move(data));
}

}  // namespace Engine
