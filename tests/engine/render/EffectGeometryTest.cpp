// Camera-facing geometry of lines and particles, built headless.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {
// Looking straight down from high above.
const EffectView kTopView{{1, 1000, 1}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
}  // namespace

TEST(EffectGeometry, LinesLoopTileAndFaceTheCamera) {
    World world;
    GameObject* go = world.CreateObject("Line");
    go->transform().SetPosition({5, 0, 0});
    LineRenderer* line = go->AddComponent<LineRenderer>();
    const Vec3 square[] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
    line->SetPositions(square);
    line->SetWidth(0.5f, 0.5f);
    // At the open start the band is the width across; at a square corner of the loop
    // it is mitred, wider by 1 / cos 45 degrees along the diagonal.
    struct Case {
        bool loop, worldSpace;
        int vertices;
        float lastU;
        float firstX;
        float firstSpan;
    } cases[] = {
        {false, true, 3 * 6, 6.0f, 0.0f, 0.5f},
        {true, true, 4 * 6, 8.0f, 0.0f, 0.5f * std::sqrt(2.0f)},
        {true, false, 4 * 6, 8.0f, 5.0f, 0.5f * std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        line->m_loop = c.loop;
        line->m_useWorldSpace = c.worldSpace;
        EffectGeometry g;
        ASSERT_EQ(g.AppendLine(*line, kTopView), c.vertices) << c.loop << c.worldSpace;
        const auto& v = g.vertices();
        // The texture repeats once per world unit along the line.
        EXPECT_NEAR(v.back().u, c.lastU, 1e-4f);
        Vec3 right{v[0].x, v[0].y, v[0].z}, left{v[1].x, v[1].y, v[1].z};
        EXPECT_NEAR(Vec3::Distance(left, right), c.firstSpan, 1e-3f);
        EXPECT_NEAR(right.y, 0.0f, 1e-3f);  // flat under a view from above
        EXPECT_NEAR((left.x + right.x) * 0.5f, c.firstX, 1e-3f);
    }
}

TEST(EffectGeometry, ParticlesAreQuadsSortedBackToFront) {
    World world;
    world.BeginConstruction();
    ParticleSystem* ps = world.CreateObject("Fx")->AddComponent<ParticleSystem>();
    ps->m_bursts = {{0, 20}};
    ps->m_shapeRadius = 3.0f;
    ps->m_startSpeed = {0, 0};
    world.EndConstruction();
    ps->Simulate(1.0f / 60.0f);
    EffectGeometry g;
    ASSERT_EQ(g.AppendParticles(*ps, kTopView), 20 * 6);
    float lastDepth = 1e9f;
    for (size_t i = 0; i < g.vertices().size(); i += 6) {
        float depth = 10.0f - g.vertices()[i].y;  // the quads lie flat under the top view
        EXPECT_LE(depth, lastDepth + 1e-4f);
        lastDepth = depth;
    }
}

TEST(EffectGeometry, SpriteShowsItsUvRectOnly) {
    World world;
    SpriteRenderer* sprite = world.CreateObject("Piece")->AddComponent<SpriteRenderer>();
    struct Case {
        RectF uv;
    } cases[] = {{{0.0f, 0.0f, 1.0f, 1.0f}}, {{0.5f, 0.0f, 0.5f, 0.5f}}, {{0.0f, 0.5f, 0.5f, 0.5f}}};
    for (const Case& c : cases) {
        sprite->m_uvRect = c.uv;
        EffectGeometry g;
        ASSERT_EQ(g.AppendSprite(*sprite, kTopView), 6);
        float uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
        for (const EffectVertex& v : g.vertices()) {
            uMin = std::min(uMin, v.u), uMax = std::max(uMax, v.u);
            vMin = std::min(vMin, v.v), vMax = std::max(vMax, v.v);
        }
        EXPECT_FLOAT_EQ(uMin, c.uv.xMin());
        EXPECT_FLOAT_EQ(uMax, c.uv.xMax());
        EXPECT_FLOAT_EQ(vMin, c.uv.yMin());
        EXPECT_FLOAT_EQ(vMax, c.uv.yMax());
        // The bottom-left corner keeps the lowest texture coordinates.
        EXPECT_FLOAT_EQ(g.vertices()[0].u, c.uv.xMin());
        EXPECT_FLOAT_EQ(g.vertices()[0].v, c.uv.yMin());
    }
}
