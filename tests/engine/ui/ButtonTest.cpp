#include "UIFixture.h"
#include "engine/app/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/JsonData.h"
#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace UITest;

namespace {

class ClickCounter final : public Component {
public:
    void OnButtonRotation() { ++clicks; }
    static void Describe(TypeInfo& t) { t.Method("OnButtonRotation", &ClickCounter::OnButtonRotation); }
    int clicks = 0;
};

// A canvas of plain pixels with a 200 × 80 button at (100, 100) bound to its root's counter.
const char* kMenu = R"({
  "name": "Menu",
  "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "ClickCounter"}],
  "children": [{
    "name": "Rotate",
    "components": [
      {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [0, 0], "m_pivot": [0, 0],
       "m_anchoredPosition": [100, 100], "m_sizeDelta": [200, 80]},
      {"type": "Image", "m_color": [1, 1, 1, 1]},
      {"type": "Button", "m_onClick": {"target": ".", "method": "%METHOD%"}, "m_pressedColor": [0.5, 0.5, 0.5, 1]}
    ]}]
})";

class ButtonTest : public UIFixture {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        TypeRegistry::Get().Register<ClickCounter>("ClickCounter");
    }
    GameObject* Build(const std::string& method, std::string* logged = nullptr) {
        std::string text = kMenu;
        text.replace(text.find("%METHOD%"), 8, method);
        Data data;
        std::string error;
        EXPECT_TRUE(ParseJson(text, data, error)) << error;
        auto old = Log::SetSink([&](LogLevel, std::string_view line) {
            if (logged) *logged += std::string(line);
        });
        GameObject* root = Instantiate(Template("menu", data));
        Log::SetSink(old);
        if (root) button = root->transform().Find("Rotate")->gameObject().GetComponent<Button>();
        return root;
    }
    int Clicks(GameObject* root) { return root->GetComponent<ClickCounter>()->clicks; }
    void Click(Vec2 down, Vec2 up) {
        Mouse(down, true);
        Layout();
        Mouse(up, false);
        Layout();
    }

    Button* button = nullptr;
    const Vec2 kInside{150, 130};
    const Vec2 kOutside{350, 130};
};

TEST_F(ButtonTest, ClickCallsTheBoundMethodOnlyWhenPressAndReleaseAreOnTheButton) {
    struct Case {
        const char* name;
        Vec2 down, up;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"down and up on it", kInside, kInside, true, 1},
        {"dragged off before release", kInside, kOutside, true, 0},
        {"pressed elsewhere, released on it", kOutside, kInside, true, 0},
        {"not interactable", kInside, kInside, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = Build("OnButtonRotation");
        ASSERT_NE(root, nullptr);
        button->SetInteractable(c.interactable);
        Click(c.down, c.up);
        EXPECT_EQ(Clicks(root), c.clicks);
        world.DestroyNow(*root);
    }
}

TEST_F(ButtonTest, TouchesPressButtonsAndTheHeldButtonIsTinted) {
    GameObject* root = Build("OnButtonRotation");
    ASSERT_NE(root, nullptr);
    Image* image = button->gameObject().GetComponent<Image>();
    Touch(3, TouchPhase::Began, kInside);
    Layout();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(ui.drawList().quads.at(0).color, Color(0.5f, 0.5f, 0.5f, 1));
    Touch(3, TouchPhase::Ended, kInside);
    Layout();
    EXPECT_EQ(Clicks(root), 1);
    EXPECT_EQ(image->tint(), Color::White());

    Touch(4, TouchPhase::Began, kInside);
    Layout();
    Touch(4, TouchPhase::Canceled, kInside);
    Layout();
    EXPECT_EQ(Clicks(root), 1);
}

TEST_F(ButtonTest, CopiesOfAButtonKeepTheirBindingToObjectsOutsideTheCopy) {
    GameObject* root = Build("OnButtonRotation");
    ASSERT_NE(root, nullptr);
    GameObject* copy = world.Instantiate(button->gameObject(), &root->transform());
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({100, 300});
    button->gameObject().SetActive(false);
    Click({150, 330}, {150, 330});
    EXPECT_EQ(Clicks(root), 1);
}

TEST_F(ButtonTest, ABindingToAMissingMethodIsRejectedWithItsName) {
    std::string logged;
    EXPECT_EQ(Build("OnButtonRotaton", &logged), nullptr);
    EXPECT_NE(logged.find("no component with a method 'OnButtonRotaton'"), std::string::npos) << logged;
    EXPECT_NE(logged.find("m_onClick"), std::string::npos) << logged;
}

}  // namespace
