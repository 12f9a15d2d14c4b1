// Cost of drawing a battle frame at each render quality, in a hidden window with the
// driver at hand (Mesa's llvmpipe on a machine without a GPU: set LP_NUM_THREADS).
//
//   build-rel/bench/render_bench [--quality low|medium|high|all] [--frames N] [--screen WxH] [--list-meshes]
//
// Each quality level plays Stage05's clearing replay headless up to the fight against the
// first pack (frame 610, undrawn), then draws the next N frames (default 75) one by one and
// waits for each to finish. Per frame it reports the CPU time spent in the renderer, the GPU
// time from GL timer queries where the driver has them ("n/a" otherwise), and the total
// until the frame is finished (min, median and max over the frames), with the frame's draw
// calls (those of meshes in every pass, then of effects and of the UI apart) and triangles;
// --list-meshes adds the heaviest meshes of the last frame.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/BattleBenchRun.h"
#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"

namespace {

namespace fs = std::filesystem;

constexpr int BIGGEST_STAGE = 4;  // Stage05, 0-based
constexpr uint64_t FIGHT_START = 610;

struct Figures {
    double min = 0, median = 0, max = 0;
};

Figures Summarise(std::vector<double> v) {
    if (v.empty()) return {-1, -1, -1};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

/// The meshes drawn, heaviest first: triangles at full detail, by mesh and object name.
void ListMeshes() {
    std::map<std::string, std::pair<int, int>> byName;  // count, triangles
    Engine::MeshRenderer::all().ForEach([&](Engine::MeshRenderer& r) {
        if (!r.IsActiveAndEnabled() || !r.mesh()) return;
        auto& entry = byName[r.mesh()->name + " " + r.gameObject().name()];
        entry.first += 1;
        entry.second += static_cast<int>(r.mesh()->triangles().size() / 3);
    });
    std::vector<std::pair<int, std::string>> rows;
    for (const auto& [name, entry] : byName) rows.push_back({entry.second, name + " x" + std::to_string(entry.first)});
    std::sort(rows.rbegin(), rows.rend());
    for (size_t i = 0; i < std::min<size_t>(25, rows.size()); ++i)
        std::printf("  %8d triangles  %s\n", rows[i].first, rows[i].second.c_str());
}

bool Measure(const char* quality, int frames, int width, int height, bool listMeshes) {
    const fs::path dataDir = fs::temp_directory_path() / ("corps-render-bench-" + std::to_string(getpid()));
    Engine::RuntimeConfig config = Bench::BattleConfig(
        BIGGEST_STAGE, std::string(CORPS_SOURCE_DIR) + "/tests/data/replays/stage05_clear.txt", dataDir.string());
    config.hiddenRenderer = true;
    config.quality = quality;
    config.screenWidth = width;
    config.screenHeight = height;
    std::vector<double> cpu, gpu, total;
    Engine::RenderStats stats;
    {
        Engine::Runtime runtime(config);
        std::string error;
        if (!runtime.Start(error) || !runtime.renderer()) {
            std::fprintf(stderr, "render_bench: cannot start (%s)\n", error.empty() ? "no renderer" : error.c_str());
            return false;
        }
        Engine::Renderer& renderer = *runtime.renderer();
        while (runtime.world().clock().frameCount < FIGHT_START && !runtime.quitting()) runtime.RunFrame();
        renderer.SetTiming(true);
        renderer.Render();  // the first draw uploads meshes and textures: not timed
        for (int i = 0; i < frames && !runtime.quitting(); ++i) {
            runtime.RunFrame();
            auto t0 = std::chrono::steady_clock::now();
            renderer.Render();
            auto t1 = std::chrono::steady_clock::now();
            cpu.push_back(renderer.lastCpuMilliseconds());
            if (renderer.lastGpuMilliseconds() >= 0) gpu.push_back(renderer.lastGpuMilliseconds());
            total.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        stats = renderer.stats();
        if (listMeshes) ListMeshes();
    }
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    const Engine::RenderQuality q = Engine::RenderQuality::Current();
    Figures c = Summarise(cpu), g = Summarise(gpu), t = Summarise(total);
    char gpuText[64] = "n/a";
    if (!gpu.empty()) std::snprintf(gpuText, sizeof gpuText, "%6.2f %6.2f %6.2f", g.min, g.median, g.max);
    std::printf(
        "%-7s %4dx%-4d shadow %4d  msaa %dx  scale %.2f | cpu %6.2f %6.2f %6.2f | gpu %s | total %6.2f %6.2f %6.2f"
        " | meshes %d casters %d effects %d ui %d | draws %d (effects %d, ui %d) tris %d (shadow %d)\n",
        quality, width, height, q.shadowMapSize, q.samples, static_cast<double>(q.renderScale), c.min, c.median, c.max,
        gpuText, t.min, t.median, t.max, stats.meshes, stats.shadowCasters, stats.effects, stats.uiQuads,
        stats.drawCalls, stats.effectDrawCalls, stats.uiDrawCalls, stats.triangles, stats.shadowTriangles);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string quality = "all";
    int frames = 75, width = 720, height = 1280;
    bool listMeshes = false;
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (opt == "--quality" && value)
            quality = argv[++i];
        else if (opt == "--frames" && value)
            frames = std::atoi(argv[++i]);
        else if (opt == "--screen" && value && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
        } else if (opt == "--list-meshes")
            listMeshes = true;
        else {
            std::fprintf(
                stderr,
                "usage: render_bench [--quality low|medium|high|all] [--frames N] [--screen WxH] [--list-meshes]\n");
            return 2;
        }
    }
    Engine::RenderQuality::Level level;
    if (quality != "all" && !Engine::RenderQuality::ParseLevel(quality, level)) {
        std::fprintf(stderr, "render_bench: unknown quality '%s' (low, medium, high or all)\n", quality.c_str());
        return 2;
    }
    if (frames < 1 || width < 1 || height < 1) {
        std::fprintf(stderr, "render_bench: frames and screen sizes must be positive\n");
        return 2;
    }
    Engine::Log::SetSink(Bench::ErrorsOnly);
    std::printf("quality levels in milliseconds per frame (min median max), %d frames of Stage05's first fight\n",
                frames);
    const char* levels[] = {"low", "medium", "high"};
    for (const char* q : levels)
        if ((quality == "all" || quality == q) && !Measure(q, frames, width, height, listMeshes)) return 1;
    return 0;
}
