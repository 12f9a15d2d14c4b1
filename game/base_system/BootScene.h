#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"

namespace Engine {
class TypeInfo;
}

namespace Boot {

/// The development scene menu: a column of buttons, one per configured scene.
class BootScene final : public Engine::Component {
public:
    struct SceneMenu {
        std::string titleName;
        std::string sceneName;
        SceneMenu() = default;
        SceneMenu(std::string title, std::string scene) : titleName(std::move(title)), sceneName(std::move(scene)) {}
        static void DescribeRecord(Engine::RecordInfo<SceneMenu>& r);
    };

    /// baseSize scaled from a 1024-pixel-high screen to the current screen height.
    static int Resize(int baseSize);
    const std::vector<SceneMenu>& menuTable() const { return m_menuTable; }
    bool changedScene() const { return m_changedScene; }

    void OnGui() override;
    static void Describe(Engine::TypeInfo& t);

private:
    std::vector<SceneMenu> m_menuTable;
    int m_guiFontSize = 0;  // the button style's font size, made on the first pass
    bool m_changedScene = false;
};

}  // namespace Boot
