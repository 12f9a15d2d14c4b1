#include <gtest/gtest.h>

#include "engine/app/Runtime.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace Engine;

namespace {

class MenuButton final : public Component {
public:
    void OnGui() override { Gui::Button({10, 10, 200, 100}, "", 20); }
};

TEST(UIFrameTest, CanvasesThenImmediateModeControlsFillOneListEveryFrame) {
    RuntimeConfig config;
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    config.scene = "Sandbox";  // an engine-only scene: the game's types are not in this program
    Runtime runtime(config);
    std::string error;
    ASSERT_TRUE(runtime.Start(error)) << error;

    GameObject* canvas = runtime.world().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = runtime.world().CreateObject("Panel", &canvas->transform());
    panel->AddComponent<Image>()->SetColor(Color::Red());
    panel->AddComponent<MenuButton>();

    for (int frame = 0; frame < 3; ++frame) {
        runtime.RunFrame();
        const UIDrawList& list = runtime.ui().drawList();
        ASSERT_EQ(list.quads.size(), 3u);  // the panel, then the button's frame and face
        EXPECT_EQ(list.quads[0].color, Color::Red());
        EXPECT_EQ(list.quads[1].corners[1].x, 10.0f);
        EXPECT_EQ(list.quads[1].corners[1].y, 1910.0f);
    }
}

}  // namespace
