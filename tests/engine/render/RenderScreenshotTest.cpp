// Draws a small scene built in code, run through the engine's frame, into a hidden window
// (the offscreen video driver in CI) and checks pixels of the image: light and shadow,
// colours, the background and the UI drawn on top. No reference images: every expected place comes from the camera.
// Every check holds at each render quality: a cheaper frame still shows the same scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIDrawList.h"
#include "support/FrameDriver.h"

using namespace Engine;

namespace Engine {
void PrintTo(RenderQuality::Level level, std::ostream* os) { *os << RenderQuality::Name(level); }
}  // namespace Engine

namespace {
struct Rgb {
    float r, g, b;
    float Luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

/// A screen rectangle from (x0, y0) to (x1, y1) in the UI's draw list.
void AddQuad(UIDrawList& ui, float x0, float y0, float x1, float y1, Color c, const Texture* tex, bool alphaOnly) {
    UIQuad q;
    q.corners[0] = {x0, y0};
    q.corners[1] = {x0, y1};
    q.corners[2] = {x1, y1};
    q.corners[3] = {x1, y0};
    q.color = c;
    q.texture = tex;
    q.alphaOnlyTexture = alphaOnly;
    ui.quads.push_back(q);
}

std::shared_ptr<const Material> Flat(const Color& c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return m;
}

class RenderScene : public ::testing::TestWithParam<RenderQuality::Level> {
protected:
    static RuntimeConfig HiddenWindow() {
        RuntimeConfig config;
        config.hiddenRenderer = true;
        config.screenWidth = 360;
        config.screenHeight = 640;
        return config;
    }
    void SetUp() override {
        RenderQuality::SetCurrent(RenderQuality::ForLevel(GetParam()));
        driver.runtime.OpenDisplay();
        renderer = driver.runtime.renderer();
        ASSERT_TRUE(renderer) << "no hidden window to draw in (see the log)";
        BuildScene();
    }
    void TearDown() override {
        Screen::Set(720, 1280);
        RenderSettings::Reset();
        RenderQuality::SetCurrent(RenderQuality::ForLevel(RenderQuality::Level::High));
    }

    GameObject* Object(const char* name, Vec3 position, Vec3 scale = Vec3::One()) {
        GameObject* go = world.CreateObject(name);
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        return go;
    }
    MeshRenderer* Mesh(const char* name, const char* shape, Vec3 position, Vec3 scale, const Color& color) {
        MeshRenderer* r = Object(name, position, scale)->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Builtin(shape));
        r->SetSharedMaterial(Flat(color));
        return r;
    }

    void BuildScene() {
        GameObject* cam = Object("Camera", {0, 8, -9});
        cam->SetTag("MainCamera");
        cam->transform().SetRotation(Quat::LookRotation(Vec3{0, 0, 0} - cam->transform().position()));
        camera = cam->AddComponent<Camera>();
        camera->m_backgroundColor = kBackground;

        lightDir = Vec3{1, -1, 0.3f}.Normalized();
        GameObject* sun = Object("Sun", {0, 10, 0});
        sun->transform().SetRotation(Quat::LookRotation(lightDir));
        Light* light = sun->AddComponent<Light>();
        light->m_shadowStrength = 1.0f;

        Mesh("Ground", "plane", {0, 0, 0}, {1, 1, 1}, {0.7f, 0.7f, 0.7f});
        Mesh("Tower", "cube", {0, 1, 0}, {1, 2, 1}, {0.9f, 0.1f, 0.1f});
        Mesh("Ball", "sphere", {-3, 0.5f, 2}, {1, 1, 1}, {0.2f, 0.4f, 0.9f});
        Mesh("Post", "cylinder", {3, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, {0.9f, 0.8f, 0.3f});

        GameObject* ring = Object("Ring", kRingCenter);
        LineRenderer* line = ring->AddComponent<LineRenderer>();
        line->m_useWorldSpace = false;
        line->m_loop = true;
        line->SetWidth(0.3f, 0.3f);
        line->SetColors({0, 1, 1, 1}, {0, 1, 1, 1});
        std::vector<Vec3> points;
        for (int i = 0; i < 24; ++i) {
            float a = 2.0f * PI * static_cast<float>(i) / 24.0f;
            points.push_back({std::cos(a) * kRingRadius, 0.05f, std::sin(a) * kRingRadius});
        }
        line->SetPositions(points);

        SpriteRenderer* sprite = Object("Sign", kSpritePos)->AddComponent<SpriteRenderer>();
        sprite->m_billboard = true;
        sprite->m_color = {1, 0, 1, 1};

        world.BeginConstruction();
        burst = Object("Burst", {2.5f, 1.0f, -1.5f})->AddComponent<ParticleSystem>();
        burst->m_bursts = {{0.0f, 40}};
        burst->m_startLifetime = {2, 2};
        burst->m_startSpeed = {0.5f, 1.0f};
        burst->m_startSize = {0.3f, 0.3f};
        burst->m_additive = true;
        world.EndConstruction();
    }

    void RunFrames(int n) {
        driver.Frames(n);
        renderer->Render();
        ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
    }
    Rgb At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    Rgb AtWorld(const Vec3& p) const {
        Vec3 s = camera->WorldToScreenPoint(p);
        EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x < width && s.y < height && s.z > 0) << "not in view";
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    static constexpr Color kBackground{0.1f, 0.2f, 0.6f, 1.0f};
    static constexpr Vec3 kRingCenter{-2.0f, 0.0f, -2.0f};
    static constexpr float kRingRadius = 1.5f;
    static constexpr Vec3 kSpritePos{3.0f, 2.5f, 0.5f};

    TestSupport::FrameDriver driver{1.0f / 60.0f, HiddenWindow()};
    World& world = driver.world;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    ParticleSystem* burst = nullptr;
    Vec3 lightDir;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Quality, RenderScene,
                         ::testing::Values(RenderQuality::Level::High, RenderQuality::Level::Medium,
                                           RenderQuality::Level::Low),
                         [](const ::testing::TestParamInfo<RenderQuality::Level>& info) {
                             return std::string(RenderQuality::Name(info.param));
                         });

TEST_P(RenderScene, LightShadowColoursAndBackground) {
    RunFrames(3);
    ASSERT_EQ(width, 360);
    ASSERT_EQ(height, 640);

    // Ground where the light passes the tower's centre is in its shadow; the mirror
    // point on the other side is lit.
    Vec3 towerCenter{0, 1, 0};
    Vec3 shadowed = towerCenter + lightDir * (towerCenter.y / -lightDir.y);
    Vec3 lit{-shadowed.x, 0, -shadowed.z};
    Rgb inShadow = AtWorld(shadowed), inLight = AtWorld(lit);
    EXPECT_LT(inShadow.Luma(), inLight.Luma() * 0.75f) << inShadow.Luma() << " vs " << inLight.Luma();

    Rgb red = AtWorld({0, 1, -0.55f});
    EXPECT_GT(red.r, 0.4f);
    EXPECT_GT(red.r, 2.0f * red.g);
    EXPECT_GT(red.r, 2.0f * red.b);

    // The top-left corner looks past the ground's far edge, at the sky.
    Ray corner = camera->ViewportPointToRay({0.02f, 0.98f});
    Vec3 hit = corner.direction.y < 0 ? corner.GetPoint(corner.origin.y / -corner.direction.y) : Vec3{99, 0, 99};
    ASSERT_TRUE(std::fabs(hit.x) > 5 || std::fabs(hit.z) > 5);
    Rgb sky = At(static_cast<int>(0.02f * width), static_cast<int>(0.98f * height));
    EXPECT_NEAR(sky.r, kBackground.r, 0.01f);
    EXPECT_NEAR(sky.g, kBackground.g, 0.01f);
    EXPECT_NEAR(sky.b, kBackground.b, 0.01f);

    Rgb ring = AtWorld(kRingCenter + Vec3{kRingRadius, 0.05f, 0});
    EXPECT_GT(ring.g, 0.7f);
    EXPECT_GT(ring.b, 0.7f);
    EXPECT_LT(ring.r, 0.3f);

    Rgb sign = AtWorld(kSpritePos);
    EXPECT_GT(sign.r, 0.8f);
    EXPECT_GT(sign.b, 0.8f);
    EXPECT_LT(sign.g, 0.2f);

    EXPECT_EQ(burst->particleCount(), std::lround(40 * RenderQuality::Current().effectsDensity));
    EXPECT_GT(renderer->stats().shadowCasters, 0);
    EXPECT_EQ(renderer->stats().effects, 2);  // the sprite and the burst
}

TEST_P(RenderScene, UiIsDrawnOverTheScene) {
    auto glyphs = std::make_shared<Texture>(2, 2);
    for (size_t i = 3; i < glyphs->pixels().size(); i += 4) glyphs->MutablePixels()[i] = 255;  // black, opaque

    UIDrawList ui;
    auto quad = [&](float x0, float y0, float x1, float y1, Color c, const Texture* tex = nullptr,
                    bool alphaOnly = false) { AddQuad(ui, x0, y0, x1, y1, c, tex, alphaOnly); };
    // A half-filled bar at the bottom (back, then fill), a see-through panel over the sky
    // and a font-atlas quad whose alpha alone shapes its colour.
    quad(20, 20, 340, 60, {0.2f, 0.2f, 0.2f, 1});
    quad(20, 20, 180, 60, {0, 1, 0, 1});
    quad(0, 600, 60, 640, {1, 1, 1, 0.5f});
    quad(300, 600, 340, 630, {1, 1, 0, 1}, glyphs.get(), true);
    renderer->SetUIDrawList(&ui);
    RunFrames(1);

    Rgb fill = At(100, 40), back = At(260, 40);
    EXPECT_GT(fill.g, 0.95f);
    EXPECT_LT(fill.r, 0.05f);
    EXPECT_NEAR(back.r, 0.2f, 0.01f);
    EXPECT_NEAR(back.g, 0.2f, 0.01f);
    Rgb panel = At(30, 620);
    EXPECT_NEAR(panel.r, (kBackground.r + 1) / 2, 0.02f);
    EXPECT_NEAR(panel.b, (kBackground.b + 1) / 2, 0.02f);
    Rgb text = At(320, 615);
    EXPECT_GT(text.r, 0.95f);
    EXPECT_GT(text.g, 0.95f);
    EXPECT_LT(text.b, 0.05f);
    EXPECT_EQ(renderer->stats().uiQuads, 4);
    // The UI keeps the screen's own resolution at every render scale: its edges stay sharp.
    Rgb lastFill = At(179, 40), firstBack = At(180, 40);
    EXPECT_GT(lastFill.g, 0.95f);
    EXPECT_LT(lastFill.r, 0.05f);
    EXPECT_NEAR(firstBack.g, 0.2f, 0.01f);
}

TEST_P(RenderScene, ScreenshotIsTheFrameAsPng) {
    RunFrames(2);
    auto dir = std::filesystem::temp_directory_path() / ("corps_render_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "frame.png").string();
    ASSERT_TRUE(renderer->Screenshot(file));
    std::string error;
    auto image = LoadTextureFile(file, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width(), width);
    ASSERT_EQ(image->height(), height);
    // Both keep the bottom row first, so the images agree pixel for pixel.
    EXPECT_TRUE(image->pixels() == pixels);
    std::filesystem::remove_all(dir);
}

// Copies of one mesh and material are drawn as one instanced batch: each shows at its own
// place in its own colour override, and a hidden or destroyed copy leaves the batch.
TEST_P(RenderScene, CopiesOfOneMeshEachKeepTheirPlaceAndColour) {
    auto crateMaterial = Flat({1.0f, 0.5f, 0.0f, 1.0f});
    struct Crate {
        const char* name;
        Color override;  // alpha 0: none
        enum { Shown, OverrideCleared, Hidden, Destroyed } fate;
    };
    const Crate crates[] = {
        {"Red", {1, 0, 0, 1}, Crate::Shown},           {"Hidden", {1, 0, 1, 1}, Crate::Hidden},
        {"Green", {0, 1, 0, 1}, Crate::Shown},         {"Cleared", {0, 0, 1, 1}, Crate::OverrideCleared},
        {"Destroyed", {1, 0, 1, 1}, Crate::Destroyed}, {"Blue", {0, 0, 1, 1}, Crate::Shown}};
    const int n = static_cast<int>(std::size(crates));
    auto placeOf = [&](int i) { return Vec3{-1.8f + 0.72f * static_cast<float>(i), 0.3f, -5.0f}; };
    for (int i = 0; i < n; ++i) {
        MeshRenderer* r = Mesh(crates[i].name, "cube", placeOf(i), {0.5f, 0.6f, 0.5f}, {});
        r->SetSharedMaterial(crateMaterial);
        r->SetColorOverride(crates[i].override);
        if (crates[i].fate == Crate::OverrideCleared) r->ClearOverrides();
        if (crates[i].fate == Crate::Hidden) r->gameObject().SetActive(false);
        if (crates[i].fate == Crate::Destroyed) world.Destroy(&r->gameObject());
    }
    RunFrames(2);

    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(crates[i].name);
        const Rgb top = AtWorld(placeOf(i) + Vec3{0, 0.3f, 0});
        const float grey = std::fabs(top.r - top.g) + std::fabs(top.g - top.b);
        switch (crates[i].fate) {
            case Crate::Shown: {
                // The override's channel leads the other two.
                const float channels[3] = {top.r, top.g, top.b};
                const Color& want = crates[i].override;
                const int own = want.r > 0 ? 0 : want.g > 0 ? 1 : 2;
                for (int k = 0; k < 3; ++k)
                    if (k != own) {
                        EXPECT_GT(channels[own], 2.0f * channels[k] + 0.05f) << top.r << " " << top.g << " " << top.b;
                    }
                break;
            }
            case Crate::OverrideCleared:  // the material's orange again
                EXPECT_GT(top.r, top.g + 0.1f);
                EXPECT_GT(top.g, top.b + 0.1f);
                break;
            case Crate::Hidden:
            case Crate::Destroyed:  // the grey ground behind
                EXPECT_LT(grey, 0.1f) << top.r << " " << top.g << " " << top.b;
                break;
        }
    }
    // Ground, tower, ball, post and the four crates left: all drawn, the crates in the
    // tower's batch (the shadow pass may leave small casters out at the lower qualities).
    EXPECT_EQ(renderer->stats().meshes, 4 + 4);
    EXPECT_LE(renderer->stats().drawCalls, 4 + 4);
}

// Plain quads join the batch around them, so text with its backing plates is one draw,
// and the painter's order still holds inside it.
TEST_P(RenderScene, PlainUiQuadsShareTheDrawOfTheTexturedOnesAroundThem) {
    auto glyphs = std::make_shared<Texture>(2, 2);
    for (size_t i = 3; i < glyphs->pixels().size(); i += 4) glyphs->MutablePixels()[i] = 255;
    auto other = std::make_shared<Texture>(*glyphs);
    auto quad = [](UIDrawList& ui, float x0, float y0, float x1, float y1, Color c, const Texture* tex) {
        AddQuad(ui, x0, y0, x1, y1, c, tex, tex != nullptr);
    };
    struct Case {
        const char* name;
        const Texture* second;  // the texture of the last quad
        int draws;
    };
    for (const Case& c : {Case{"same_texture", glyphs.get(), 1}, Case{"another_texture", other.get(), 2}}) {
        SCOPED_TRACE(c.name);
        UIDrawList ui;
        quad(ui, 20, 20, 100, 60, {1, 0, 0, 1}, nullptr);      // a plain plate first...
        quad(ui, 40, 30, 80, 50, {1, 1, 0, 1}, glyphs.get());  // ...text on it...
        quad(ui, 60, 20, 100, 60, {0, 0, 1, 1}, nullptr);      // ...a plate over the text's right half...
        quad(ui, 90, 40, 120, 60, {0, 1, 0, 1}, c.second);     // ...and text over that plate
        renderer->SetUIDrawList(&ui);
        RunFrames(1);
        EXPECT_EQ(renderer->stats().uiDrawCalls, c.draws);
        Rgb plate = At(30, 25), text = At(50, 40), over = At(70, 40), last = At(110, 50), under = At(95, 30);
        EXPECT_GT(plate.r, 0.95f);
        EXPECT_LT(plate.g, 0.05f);
        EXPECT_GT(text.g, 0.95f);  // yellow
        EXPECT_GT(text.r, 0.95f);
        EXPECT_GT(over.b, 0.95f);  // the later plate hides the text
        EXPECT_LT(over.r, 0.05f);
        EXPECT_GT(last.g, 0.95f);  // the last text lies over the plate
        EXPECT_LT(last.b, 0.05f);
        EXPECT_GT(under.b, 0.95f);
    }
    renderer->SetUIDrawList(nullptr);
}

// Frames with nothing but meshes (no lines, sprites or particles) still draw the meshes
// with this frame's camera: the shadow pass's program comes between two frames' lit draws.
TEST_P(RenderScene, MeshesFollowTheCameraInFramesWithoutEffects) {
    for (const char* name : {"Ring", "Sign", "Burst"}) world.Find(name)->SetActive(false);
    RunFrames(1);
    Transform& eye = camera->transform();
    eye.SetPosition({3, 8, -9});
    eye.SetRotation(Quat::LookRotation(Vec3{3, 0, 0} - eye.position()));
    RunFrames(1);
    ASSERT_EQ(renderer->stats().effects, 0);
    Rgb red = AtWorld({0, 1, -0.55f});
    EXPECT_GT(red.r, 0.4f);
    EXPECT_GT(red.r, 2.0f * red.g);
}
