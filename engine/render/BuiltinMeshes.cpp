// The built-in shapes of Mesh::Builtin, made once on first use.
#include <cmath>
#include <map>

#include "engine/render/Mesh.h"

namespace Engine {

namespace {

struct Builder {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;

    uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    /// A triangle turned so that its front faces along its corners' normals.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        Vec3 face = Vec3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        Vec3 along = normals[a] + normals[b] + normals[c];
        if (Vec3::Dot(face, along) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<const Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetUV(uv);
        mesh->SetTriangles(triangles);
        return mesh;
    }
};

std::shared_ptr<const Mesh> MakeCube() {
    Builder b;
    const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : axes) {
        // Two axes spanning the face, u to the right and v up as seen from outside.
        Vec3 up = std::fabs(n.y) > 0.5f ? Vec3{0, 0, n.y > 0 ? 1.0f : -1.0f} : Vec3::Up();
        Vec3 right = Vec3::Cross(up, n);
        Vec3 c = n * 0.5f;
        uint32_t v0 = b.Vertex(c - right * 0.5f - up * 0.5f, n, {0, 0});
        uint32_t v1 = b.Vertex(c - right * 0.5f + up * 0.5f, n, {0, 1});
        uint32_t v2 = b.Vertex(c + right * 0.5f + up * 0.5f, n, {1, 1});
        uint32_t v3 = b.Vertex(c + right * 0.5f - up * 0.5f, n, {1, 0});
        b.Quad(v0, v1, v2, v3);
    }
    return b.Finish("cube");
}

/// Rings of latitude from the bottom pole to the top; a capsule stretches the two
/// halves apart by `stretch`.
std::shared_ptr<const Mesh> MakeRoundBody(const char* name, float radius, float stretch, int segments = 32,
                                          int halfRings = 10) {
    Builder b;
    const int rings = halfRings * 2 + (stretch > 0.0f ? 1 : 0);
    for (int i = 0; i <= rings; ++i) {
        // With a stretch the equator appears twice: once for each half.
        int latIndex = (stretch > 0.0f && i > halfRings) ? i - 1 : i;
        float lat = -PI * 0.5f + PI * static_cast<float>(latIndex) / static_cast<float>(halfRings * 2);
        float y = std::sin(lat), r = std::cos(lat);
        float offset = stretch > 0.0f ? (i <= halfRings ? -stretch * 0.5f : stretch * 0.5f) : 0.0f;
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * PI * static_cast<float>(j) / static_cast<float>(segments);
            Vec3 n{r * std::sin(phi), y, -r * std::cos(phi)};
            b.Vertex(n * radius + Vec3{0, offset, 0}, n,
                     {static_cast<float>(j) / segments, static_cast<float>(i) / static_cast<float>(rings)});
        }
    }
    const uint32_t row = segments + 1;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            uint32_t a = static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j);
            b.Quad(a, a + row, a + row + 1, a + 1);
        }
    return b.Finish(name);
}

std::shared_ptr<const Mesh> MakeCylinder(int segments = 32) {
    Builder b;
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * PI * static_cast<float>(j) / segments;
            Vec3 n{std::sin(phi), 0, -std::cos(phi)};
            b.Vertex(n * 0.5f + Vec3{0, side == 0 ? -1.0f : 1.0f, 0}, n,
                     {static_cast<float>(j) / segments, side * 1.0f});
        }
    const uint32_t row = segments + 1;
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) b.Quad(j, j + row, j + row + 1, j + 1);
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? -1.0f : 1.0f;
        Vec3 n{0, y, 0};
        uint32_t center = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(b.positions.size());
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * PI * static_cast<float>(j) / segments;
            float s = std::sin(phi), c = std::cos(phi);
            b.Vertex({s * 0.5f, y, -c * 0.5f}, n, {0.5f + s * 0.5f, 0.5f - c * 0.5f});
        }
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) b.Triangle(center, first + j, first + j + 1);
    }
    return b.Finish("cylinder");
}

std::shared_ptr<const Mesh> MakePlane() {
    Builder b;
    const int cells = 10;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            float u = static_cast<float>(j) / cells, v = static_cast<float>(i) / cells;
            b.Vertex({(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, Vec3::Up(), {u, v});
        }
    const uint32_t row = cells + 1;
    for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j) {
            uint32_t a = i * row + j;
            b.Quad(a, a + row, a + row + 1, a + 1);
        }
    return b.Finish("plane");
}

std::shared_ptr<const Mesh> MakeQuad() {
    Builder b;
    Vec3 n = Vec3::Back();
    uint32_t v0 = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t v1 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    uint32_t v2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t v3 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    b.Quad(v0, v1, v2, v3);
    return b.Finish("quad");
}

}  // namespace

const char* Mesh::BuiltinNames() { return "cube, sphere, capsule, cylinder, plane, quad"; }

std::shared_ptr<const Mesh> Mesh::Builtin(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const Mesh> mesh;
    // Round shapes carry coarser stand-ins for the lower render qualities: characters are
    // built of dozens of them, and their triangles are most of a battle frame's.
    auto withStandIns = [](std::shared_ptr<const Mesh> full, std::shared_ptr<const Mesh> medium,
                           std::shared_ptr<const Mesh> low, std::shared_ptr<const Mesh> least) {
        auto m = std::const_pointer_cast<Mesh>(full);
        m->standIns[0] = std::move(medium);
        m->standIns[1] = std::move(low);
        m->standIns[2] = std::move(least);
        return full;
    };
    if (name == "cube")
        mesh = MakeCube();
    else if (name == "sphere")
        mesh = withStandIns(MakeRoundBody("sphere", 0.5f, 0.0f), MakeRoundBody("sphere", 0.5f, 0.0f, 16, 5),
                            MakeRoundBody("sphere", 0.5f, 0.0f, 10, 3), MakeRoundBody("sphere", 0.5f, 0.0f, 6, 2));
    else if (name == "capsule")
        mesh = withStandIns(MakeRoundBody("capsule", 0.5f, 1.0f), MakeRoundBody("capsule", 0.5f, 1.0f, 16, 5),
                            MakeRoundBody("capsule", 0.5f, 1.0f, 10, 3), MakeRoundBody("capsule", 0.5f, 1.0f, 6, 2));
    else if (name == "cylinder")
        mesh = withStandIns(MakeCylinder(), MakeCylinder(16), MakeCylinder(10), MakeCylinder(6));
    else if (name == "plane")
        mesh = MakePlane();
    else if (name == "quad")
        mesh = MakeQuad();
    else
        return nullptr;
    cache.emplace(std::string(name), mesh);
    return mesh;
}

}  // namespace Engine
