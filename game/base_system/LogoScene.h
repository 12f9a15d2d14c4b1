#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {
class Image;
class TypeInfo;
}  // namespace Engine

namespace Logo {

/// Fades the logos in, holds them, fades them out and opens the battle scene.
class LogoScene final : public Engine::Component {
public:
    static constexpr float FADE_TIME = 1.0f;
    static constexpr float WAIT_TIME = 3.0f;
    static constexpr const char* NEXT_SCENE_NAME = "CorpsGameScene";

    Engine::Routine CoFadeImages(float startAlpha, float endAlpha, float span);
    void SetImagesAlpha(float alpha);

    void OnFirstFrame() override;
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Routine CoLogo();

    std::vector<Engine::Handle<Engine::Image>> m_images;
};

}  // namespace Logo
