#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/app/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/data/JsonData.h"
#include "engine/data/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAssets.h"

using namespace Engine;

namespace {

// Assets in a temporary folder: a 2 × 2 PNG whose top-left pixel is red.
class UIDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        m_oldRoot = Resources::Root();
        m_dir = std::filesystem::temp_directory_path() / ("corps_ui_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir / "sprites");
        const unsigned char pixels[] = {255, 0, 0,   255, 0,   255, 0,   255,  // top row: red, green
                                        0,   0, 255, 255, 255, 255, 255, 255};
        ASSERT_TRUE(stbi_write_png((m_dir / "sprites/face.png").c_str(), 2, 2, 4, pixels, 8));
        std::FILE* f = std::fopen((m_dir / "sprites/broken.png").c_str(), "wb");
        std::fputs("not a png", f);
        std::fclose(f);
        Resources::SetRoot(m_dir.string());
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoot(m_oldRoot);
        std::filesystem::remove_all(m_dir);
    }
    GameObject* Build(const char* json, std::string& logged) {
        Data data;
        std::string error;
        EXPECT_TRUE(ParseJson(json, data, error)) << error;
        auto old = Log::SetSink([&](LogLevel, std::string_view line) { logged += std::string(line); });
        GameObject* root = Instantiate(Template("hud", data));
        Log::SetSink(old);
        return root;
    }

    World world;
    std::filesystem::path m_dir;
    std::string m_oldRoot;
};

TEST_F(UIDataTest, SpritesLoadFromPngWithTheBottomRowFirst) {
    std::string error;
    auto sprite = Resources::Load<Sprite>("sprites/face.png", &error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->rect, RectF(0, 0, 2, 2));
    const auto& px = sprite->texture->pixels();
    EXPECT_EQ(px[0 * 4 + 2], 255);  // bottom-left: blue
    EXPECT_EQ(px[2 * 4 + 0], 255);  // top-left: red
    EXPECT_EQ(px[2 * 4 + 1], 0);

    EXPECT_FALSE(Resources::Load<Sprite>("sprites/missing.png", &error));
    EXPECT_NE(error.find("sprites/missing.png"), std::string::npos) << error;
    EXPECT_FALSE(Resources::Load<Sprite>("sprites/broken.png", &error));
    EXPECT_NE(error.find("not a readable image"), std::string::npos) << error;
}

TEST_F(UIDataTest, SceneDataBuildsCanvasesImagesAndTexts) {
    std::string logged;
    GameObject* root = Build(R"({
      "name": "HUD",
      "components": [{"type": "Canvas", "m_sortingOrder": 3},
                     {"type": "CanvasScaler", "m_uiScaleMode": "ScaleWithScreenSize", "m_matchWidthOrHeight": 1,
                      "m_referenceResolution": [1080, 1920], "m_screenMatchMode": "Expand"}],
      "children": [
        {"name": "Bar", "components": [
          {"type": "RectTransform", "m_anchorMin": [0, 1], "m_anchorMax": [0, 1], "m_sizeDelta": [30, 6]},
          {"type": "Image", "m_sprite": "sprites/face.png", "m_type": "Filled", "m_fillOrigin": "Right",
           "m_fillMethod": "Vertical", "m_fillAmount": 0.25, "m_preserveAspect": true, "m_color": "#FF000080"}]},
        {"name": "Count", "components": [
          {"type": "Text", "m_text": "x3", "m_fontSize": 40, "m_alignment": "MiddleRight"}]}]
    })",
                             logged);
    ASSERT_NE(root, nullptr) << logged;
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder(), 3);
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->uiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution(), Vec2(1080, 1920));
    EXPECT_EQ(scaler->screenMatchMode(), CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    Image* bar = root->transform().Find("Bar")->gameObject().GetComponent<Image>();
    EXPECT_EQ(bar->type(), Image::Type::Filled);
    EXPECT_EQ(bar->fillOrigin(), Image::FillOrigin::End);
    EXPECT_EQ(bar->fillMethod(), Image::FillMethod::Vertical);
    EXPECT_TRUE(bar->preserveAspect());
    ASSERT_TRUE(bar->sprite());
    EXPECT_EQ(bar->sprite()->texture->width(), 2);
    EXPECT_EQ(bar->gameObject().GetComponent<RectTransform>()->sizeDelta(), Vec2(30, 6));
    Text* count = root->transform().Find("Count")->gameObject().GetComponent<Text>();
    EXPECT_EQ(count->text(), "x3");
    EXPECT_EQ(count->alignment(), TextAnchor::MiddleRight);
}

TEST_F(UIDataTest, BadValuesNameTheFieldAndTheChoices) {
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Text", "m_alignment": "Middle"})", "expected one of UpperLeft"},
        {R"({"type": "Image", "m_type": "Sliced"})", "expected one of Simple, Filled"},
        {R"({"type": "Image", "m_sprite": "sprites/broken.png"})", "not a readable image"},
        {R"({"type": "HorizontalLayoutGroup", "m_padding": [1, 2]})", "m_padding"},
    };
    for (const Case& c : cases) {
        std::string json = std::string(R"({"name": "E", "components": [)") + c.component + "]}";
        std::string logged;
        EXPECT_EQ(Build(json.c_str(), logged), nullptr) << c.component;
        EXPECT_NE(logged.find(c.expected), std::string::npos) << logged;
    }
}

}  // namespace
