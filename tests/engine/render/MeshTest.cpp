#include <gtest/gtest.h>

#include <array>

#include "engine/app/EngineTypes.h"
#include "engine/core/Resources.h"
#include "engine/render/Mesh.h"

using namespace Engine;

TEST(Mesh, BuiltinShapesFaceOutward) {
    // Back faces are culled, so a triangle wound the wrong way is a hole in the shape.
    for (const char* name : {"cube", "sphere", "capsule", "cylinder", "plane", "quad"}) {
        auto mesh = Mesh::Builtin(name);
        ASSERT_TRUE(mesh) << name;
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        ASSERT_EQ(v.size(), n.size()) << name;
        ASSERT_EQ(t.size() % 3, 0u) << name;
        int wrong = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            Vec3 face = Vec3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (face.SqrLength() < 1e-12f) continue;  // the poles of round shapes
            if (Vec3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << name;
    }
}

TEST(Mesh, BuiltinSizes) {
    struct Case {
        const char* name;
        Vec3 min, max;
    } cases[] = {
        {"cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"plane", {-5, 0, -5}, {5, 0, 5}},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        auto mesh = Mesh::Builtin(c.name);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(mesh->boundsMin()[i], c.min[i], 1e-3f) << c.name << " axis " << i;
            EXPECT_NEAR(mesh->boundsMax()[i], c.max[i], 1e-3f) << c.name << " axis " << i;
        }
    }
    EXPECT_EQ(Mesh::Builtin("cube"), Mesh::Builtin("cube"));
    EXPECT_EQ(Mesh::Builtin("teapot"), nullptr);
}

TEST(Mesh, RebuildInPlaceKeepsTheStorageAndBumpsTheVersion) {
    Mesh mesh;
    std::array<Vec3, 3> a{Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}};
    mesh.SetVertices(a);
    mesh.SetTriangles(std::array<uint32_t, 3>{0, 1, 2});
    mesh.RecalculateNormals();
    EXPECT_LT(mesh.normals()[0].z, -0.99f);  // clockwise as seen from -z faces -z
    const Vec3* storage = mesh.vertices().data();
    uint32_t version = mesh.version();
    a[2] = {3, 0, 0};
    mesh.SetVertices(a);
    EXPECT_EQ(mesh.vertices().data(), storage);
    EXPECT_GT(mesh.version(), version);
    EXPECT_EQ(mesh.boundsMax().x, 3.0f);
}

TEST(Mesh, LoaderNamesTheBuiltinShapes) {
    RegisterEngineTypes();
    std::string error;
    EXPECT_EQ(Resources::Load<Mesh>("sphere", &error), Mesh::Builtin("sphere"));
    EXPECT_EQ(Resources::Load<Mesh>("teapot", &error), nullptr);
    EXPECT_NE(error.find("unknown mesh 'teapot'"), std::string::npos) << error;
    EXPECT_NE(error.find("cube"), std::string::npos) << error;
}
