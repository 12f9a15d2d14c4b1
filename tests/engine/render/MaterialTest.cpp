#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/JsonData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace Engine;

namespace {
std::shared_ptr<const Material> Parse(const char* json, std::string& error) {
    Data d;
    if (!ParseJson(json, d, error)) return nullptr;
    return MaterialFromData(d, "materials/test.json", error);
}
}  // namespace

TEST(Material, ReadsEveryKey) {
    std::string error;
    auto m = Parse(R"({"color": "#FF000080", "mainTextureOffset": [0.5, 0], "mainTextureScale": [2, 3],
                       "transparent": true, "unlit": true, "doubleSided": true, "additive": false,
                       "sky": true})",
                   error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->color.r, 1.0f);
    EXPECT_NEAR(m->color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(m->mainTextureOffset, Vec2(0.5f, 0));
    EXPECT_EQ(m->mainTextureScale, Vec2(2, 3));
    EXPECT_TRUE(m->transparent && m->unlit && m->doubleSided && m->sky && m->IsTransparent());
    EXPECT_EQ(m->texture, nullptr);
}

TEST(Material, BadDataNamesTheFileAndTheKey) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"colour": [1, 0, 0]})", "materials/test.json: unknown key 'colour'"},
        {R"({"color": "red"})", "materials/test.json: 'color'"},
        {R"({"transparent": 1})", "materials/test.json: 'transparent'"},
        {R"({"sky": "yes"})", "materials/test.json: 'sky'"},
        {R"({"texture": "textures/none.png"})", "materials/test.json: 'texture'"},
        {R"([1, 2])", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Parse(c.json, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(MaterialRenderer, ItsOwnCopyLeavesTheSharedMaterialAlone) {
    World world;
    auto* renderer = world.CreateObject("Box")->AddComponent<MeshRenderer>();
    auto red = std::make_shared<Material>();
    red->color = Color(1, 0, 0, 1);
    renderer->SetSharedMaterial(red);
    renderer->material()->color = Color(0, 1, 0, 1);
    EXPECT_EQ(renderer->sharedMaterial(), red);
    EXPECT_EQ(red->color, Color(1, 0, 0, 1));
    EXPECT_EQ(renderer->drawColor(), Color(0, 1, 0, 1));
    // Another shared material drops the own copy.
    auto blue = std::make_shared<Material>();
    blue->color = Color(0, 0, 1, 1);
    renderer->SetSharedMaterial(blue);
    EXPECT_EQ(renderer->sharedMaterial(), blue);
    EXPECT_EQ(renderer->drawColor(), Color(0, 0, 1, 1));
}
