// Screen metrics of the system manager and the design-space mapping of the render manager.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "game/base_system/AppEnv.h"
#include "game/base_system/RenderManager.h"
#include "game/base_system/SystemManager.h"

using BaseSystem::AppEnv;
using BaseSystem::RenderManager;
using BaseSystem::SystemManager;

namespace {
void Measure(int w, int h) {
    Engine::Screen::Set(w, h);
    SystemManager::BaseScreenSize = {AppEnv::BaseWidth, AppEnv::BaseHeight};
    SystemManager::UpdateScreenSize();
    RenderManager::UpdateParameter();
}
}  // namespace

TEST(ScreenMetrics, PortraitPhone) {
    Measure(1080, 1920);
    EXPECT_FLOAT_EQ(SystemManager::ScreenAspect, 0.56f);
    EXPECT_FLOAT_EQ(SystemManager::BaseAspect, 1.49f);
    EXPECT_FLOAT_EQ(SystemManager::AdjustScale.x, 0.9121622f);
    EXPECT_FLOAT_EQ(SystemManager::AdjustScale.y, 2.4242425f);
    EXPECT_FLOAT_EQ(SystemManager::AdjustInvScale.x, 1.0962963f);
    EXPECT_FLOAT_EQ(SystemManager::AdjustInvScale.y, 0.4125f);
    EXPECT_EQ(AppEnv::letterBoxDirection, AppEnv::LetterBoxDirection::TopBottom);
    EXPECT_FLOAT_EQ(SystemManager::AdjustScaleValue, 2.4242425f);
    EXPECT_FLOAT_EQ(SystemManager::AdjustScaleInvValue, 0.4125f);

    EXPECT_FLOAT_EQ(RenderManager::renderingScale, 1.0962963f);
    EXPECT_NEAR(RenderManager::mOffset.x, 0.0f, 1e-4f);
    EXPECT_NEAR(RenderManager::mOffset.y, 655.129f, 1e-2f);
    EXPECT_NEAR(RenderManager::renderingRect.yMin(), -655.129f, 1e-2f);
    EXPECT_NEAR(RenderManager::renderingRect.yMax(), 1447.129f, 1e-2f);
    EXPECT_NEAR(RenderManager::ScreenToAppPosition({0, 0, 0}).y, -655.129f, 1e-2f);
    EXPECT_NEAR(RenderManager::ScreenToAppPosition({0, 1920, 0}).y, 1449.76f, 1e-2f);
    EXPECT_EQ(SystemManager::CheckOverPermissionAspectRatio(), SystemManager::OverPermissionAspectResult::VdivH);
}

TEST(ScreenMetrics, WideLandscape) {
    Measure(2400, 1080);
    EXPECT_FLOAT_EQ(SystemManager::ScreenAspect, 2.22f);
    EXPECT_EQ(AppEnv::letterBoxDirection, AppEnv::LetterBoxDirection::LeftRight);
    EXPECT_FLOAT_EQ(RenderManager::renderingScale, 0.73333335f);
    EXPECT_NEAR(RenderManager::mOffset.x, 289.96f, 1e-2f);
    EXPECT_FLOAT_EQ(RenderManager::mOffset.y, 0.0f);
    EXPECT_EQ(SystemManager::CheckOverPermissionAspectRatio(), SystemManager::OverPermissionAspectResult::HdivV);
}

TEST(ScreenMetrics, DesignSizedScreenMapsOneToOne) {
    Measure(1184, 792);
    EXPECT_FLOAT_EQ(SystemManager::AdjustScale.x, 1.0f);
    EXPECT_FLOAT_EQ(SystemManager::AdjustScale.y, 1.0f);
    EXPECT_FLOAT_EQ(SystemManager::ScreenAspect, 1.49f);
    EXPECT_EQ(AppEnv::letterBoxDirection, AppEnv::LetterBoxDirection::TopBottom);
    EXPECT_FLOAT_EQ(SystemManager::AdjustScaleValue, 1.0f);
    EXPECT_FLOAT_EQ(RenderManager::renderingScale, 1.0f);
    // The margin formula uses the rounded aspect 1.49 (792 x 1.49 = 1180.08), which leaves a
    // sliver of |1184 - 1180.08| / 2 = 1.96 units: design and screen agree to within it.
    EXPECT_NEAR(RenderManager::mOffset.x, 1.96f, 1e-3f);
    EXPECT_FLOAT_EQ(RenderManager::mOffset.y, 0.0f);
    EXPECT_EQ(SystemManager::CheckOverPermissionAspectRatio(), SystemManager::OverPermissionAspectResult::None);
    const Engine::Vec3 p{300.0f, 200.0f, 0.0f};
    EXPECT_NEAR(RenderManager::ScreenToAppPosition(p).x, p.x, 2.0f);
    EXPECT_EQ(RenderManager::ScreenToAppPosition(p).y, p.y);
}

TEST(ScreenMetrics, AspectRoundsHalfToEven) {
    Measure(250, 2000);
    EXPECT_FLOAT_EQ(SystemManager::ScreenAspect, 0.12f);
}

TEST(ScreenMetrics, ScreenAndDesignPositionsRoundTrip) {
    const int screens[][2] = {{1080, 1920}, {2400, 1080}, {720, 1280}};
    for (auto& s : screens) {
        Measure(s[0], s[1]);
        const Engine::Vec3 p{123.5f, 456.25f, 7.0f};
        Engine::Vec3 back = RenderManager::AppToScreenPosition(RenderManager::ScreenToAppPosition(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_EQ(back.z, 0.0f);
    }
}
