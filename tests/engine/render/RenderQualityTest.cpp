// Render quality levels and the governor that lowers them when frames are slow.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/QualityGovernor.h"
#include "engine/render/RenderQuality.h"

using namespace Engine;
using Level = RenderQuality::Level;

TEST(RenderQuality, NamesRoundTripAndUnknownNamesAreRefused) {
    for (Level level : {Level::Low, Level::Medium, Level::High}) {
        Level parsed = Level::Low;
        ASSERT_TRUE(RenderQuality::ParseLevel(RenderQuality::Name(level), parsed)) << RenderQuality::Name(level);
        EXPECT_EQ(parsed, level);
    }
    Level untouched = Level::Medium;
    for (const char* bad : {"", "auto", "High", "ultra", "low "}) {
        EXPECT_FALSE(RenderQuality::ParseLevel(bad, untouched)) << '"' << bad << '"';
        EXPECT_EQ(untouched, Level::Medium);
    }
}

TEST(RenderQuality, EachLowerLevelSpendsNoMoreThanTheOneAbove) {
    const RenderQuality levels[] = {RenderQuality::ForLevel(Level::High), RenderQuality::ForLevel(Level::Medium),
                                    RenderQuality::ForLevel(Level::Low)};
    // The top level is the full look: what a default-constructed quality gives.
    const RenderQuality full;
    EXPECT_EQ(levels[0].shadowMapSize, full.shadowMapSize);
    EXPECT_EQ(levels[0].samples, full.samples);
    EXPECT_EQ(levels[0].renderScale, 1.0f);
    EXPECT_EQ(levels[0].effectsDensity, 1.0f);
    EXPECT_EQ(levels[0].meshDetail, 0);
    EXPECT_EQ(levels[0].shadowMeshDetail, 0);
    EXPECT_EQ(levels[0].smallMeshPixels, 0.0f);
    for (int i = 1; i < 3; ++i) {
        const RenderQuality &above = levels[i - 1], &q = levels[i];
        SCOPED_TRACE(RenderQuality::Name(q.level));
        EXPECT_LE(q.shadowMapSize, above.shadowMapSize);
        EXPECT_LE(q.samples, above.samples);
        EXPECT_LE(q.renderScale, above.renderScale);
        EXPECT_GT(q.renderScale, 0.0f);
        EXPECT_LE(q.effectsDensity, above.effectsDensity);
        EXPECT_GT(q.effectsDensity, 0.0f);
        EXPECT_LE(q.shadowTaps, above.shadowTaps);
        EXPECT_GE(q.shadowTaps, 1);
        EXPECT_GE(q.meshDetail, above.meshDetail);
        EXPECT_GE(q.shadowMeshDetail, above.shadowMeshDetail);
        EXPECT_LE(q.shadowMeshDetail, Mesh::kLeastDetail);
        EXPECT_GE(q.smallMeshPixels, above.smallMeshPixels);
        EXPECT_GE(q.minShadowRadius, above.minShadowRadius);
    }
}

namespace {
struct GovernorCase {
    const char* name;
    Level start;
    float frameMs;  // every frame of the windows fed
    int windows;
    Level expected;
};

void PrintTo(const GovernorCase& c, std::ostream* os) { *os << c.name; }

class Governor : public ::testing::TestWithParam<GovernorCase> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Frames, Governor,
    ::testing::Values(GovernorCase{"fast_frames_keep_high", Level::High, 16.7f, 10, Level::High},
                      GovernorCase{"just_over_budget_steps_to_medium", Level::High, 25.0f, 1, Level::Medium},
                      GovernorCase{"twice_over_budget_goes_to_low", Level::High, 45.0f, 1, Level::Low},
                      GovernorCase{"still_slow_at_medium_goes_to_low", Level::High, 25.0f, 2, Level::Low},
                      GovernorCase{"low_is_the_floor", Level::Low, 200.0f, 3, Level::Low},
                      GovernorCase{"never_steps_back_up", Level::Medium, 2.0f, 10, Level::Medium}),
    [](const ::testing::TestParamInfo<GovernorCase>& info) { return std::string(info.param.name); });

TEST_P(Governor, FollowsTheMedianFrameTime) {
    const GovernorCase& c = GetParam();
    QualityGovernor governor(c.start);
    for (int i = 0; i < c.windows * QualityGovernor::kWindow; ++i) governor.Observe(c.frameMs / 1000.0f);
    EXPECT_EQ(governor.level(), c.expected);
}

TEST(QualityGovernorTest, AFewHitchesInAWindowDoNotLowerTheQuality) {
    QualityGovernor governor(Level::High);
    bool changed = false;
    // A scene load or a garbage-heavy frame now and then: well under half the window.
    for (int i = 0; i < 4 * QualityGovernor::kWindow; ++i) changed |= governor.Observe(i % 5 == 0 ? 0.25f : 0.012f);
    EXPECT_FALSE(changed);
    EXPECT_EQ(governor.level(), Level::High);
}
