// Camera maths, headless: no window, no GL.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "support/VecNear.h"

using namespace Engine;

namespace {
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(720, 1280);
        GameObject* go = world.CreateObject("Cam");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 5, -10});
        camera = go->AddComponent<Camera>();
        camera->m_fieldOfView = 60.0f;
    }
    void TearDown() override { Screen::Set(720, 1280); }
    World world;
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(CameraTest, WorldToViewportInFrontBesideAndBehind) {
    const float halfH = std::tan(30.0f * DEG2RAD);
    const float aspect = 720.0f / 1280.0f;
    struct Case {
        const char* what;
        Vec3 world;
        Vec3 viewport;
    } cases[] = {
        {"straight ahead", {0, 5, 0}, {0.5f, 0.5f, 10}},
        {"on the top edge", {0, 5 + halfH * 10, 0}, {0.5f, 1.0f, 10}},
        {"on the right edge", {halfH * aspect * 10, 5, 0}, {1.0f, 0.5f, 10}},
        {"beside, out of view", {halfH * aspect * 20, 5, 0}, {1.5f, 0.5f, 10}},
        {"behind, mirrored", {halfH * aspect * 5, 5, -15}, {0.0f, 0.5f, -5}},
    };
    for (const Case& c : cases) {
        Vec3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << c.what;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << c.what;
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f) << c.what;
    }
}

TEST_F(CameraTest, ScreenPointsAreViewportPointsInPixels) {
    Vec3 s = camera->WorldToScreenPoint({0, 5, 0});
    EXPECT_NEAR(s.x, 360.0f, 1e-3f);
    EXPECT_NEAR(s.y, 640.0f, 1e-3f);
    Screen::Set(1080, 1920);
    s = camera->WorldToScreenPoint({0, 5, 0});
    EXPECT_NEAR(s.x, 540.0f, 1e-3f);
    EXPECT_NEAR(s.y, 960.0f, 1e-3f);
}

TEST_F(CameraTest, ViewportToWorldRoundTripsWhenTurned) {
    camera->transform().SetRotation(Quat::Euler(40, -25, 0));
    for (Vec3 p : {Vec3{1, 0, 3}, Vec3{-4, 2, 8}, Vec3{0, -1, 1}}) {
        Vec3 v = camera->WorldToViewportPoint(p);
        Vec3 back = camera->ViewportToWorldPoint(v);
        EXPECT_VEC_NEAR(back, p, 1e-3f);
        // A tap's pixels and its distance along the view axis name the same point.
        EXPECT_VEC_NEAR(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenPointRayPassesThroughThePoint) {
    camera->transform().SetRotation(Quat::Euler(30, 10, 0));
    Vec3 target{2, 0, 6};
    Vec3 s = camera->WorldToScreenPoint(target);
    Ray ray = camera->ScreenPointToRay({s.x, s.y});
    // The ray starts on the near plane.
    EXPECT_NEAR(Vec3::Dot(ray.origin - camera->transform().position(), camera->transform().forward()),
                camera->m_nearClipPlane, 1e-4f);
    Vec3 toTarget = (target - ray.origin).Normalized();
    EXPECT_GT(Vec3::Dot(toTarget, ray.direction), 0.99999f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    GameObject* other = world.CreateObject("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
    camera->SetEnabled(true);
    other->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), camera);
}
