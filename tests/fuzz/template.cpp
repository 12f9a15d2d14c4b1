// Template and model files (assets/templates/**/*.json, assets/models/*.json) instantiated with the game's types.
#include "engine/data/Template.h"

#include "engine/core/World.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/GameWorld.h"
#include "tests/fuzz/JsonInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Init();
    Fuzz::StartGameWorld();
    if (Fuzz::WritingSeeds()) Fuzz::SeedsWritten();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::Data json;
    if (!Fuzz::ParseJsonInput(Fuzz::Text(data, size), json)) return 0;
    // LoadTemplateFile's own check: a template is one object entry.
    if (!json.IsObject()) return 0;
    Engine::Template tmpl("templates/Fuzz.json", std::move(json));
    if (Fuzz::LoadScene("FuzzStage", [](Engine::Scene&) { return true; })) Engine::Instantiate(tmpl);
    Fuzz::ClearWorld();
    return 0;
}
