// The corps program: the game in a window, or headless for tests and tools.
#include <cstdio>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/data/SceneFiles.h"
#include "game/GameSetup.h"

int main(int argc, char** argv) {
    Engine::CommandLine cmd;
    std::string error;
    if (!Engine::ParseCommandLine(argc, argv, cmd, error)) {
        std::fprintf(stderr, "corps: %s\n", error.c_str());
        return 2;
    }
    if (cmd.action == Engine::CommandLine::Action::Help) {
        std::fputs(Engine::CommandLineUsage(), stdout);
        return 0;
    }
    if (!cmd.config.assetsDir.empty()) Engine::Resources::SetRoot(cmd.config.assetsDir);
    if (cmd.action == Engine::CommandLine::Action::ListScenes) {
        Engine::ProjectSettings settings;
        if (!Engine::LoadProjectSettings("project.json", settings, error)) {
            std::fprintf(stderr, "corps: %s\n", error.c_str());
            return 2;
        }
        for (const std::string& name : settings.buildScenes) std::printf("%s\n", name.c_str());
        return 0;
    }

    Game::Setup();
    Engine::Runtime runtime(cmd.config);
    if (!runtime.Start(error)) {
        std::fprintf(stderr, "corps: %s\n", error.c_str());
        return 2;
    }
    runtime.Run();
    return 0;
}
