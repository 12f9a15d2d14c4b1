#include "engine/app/EngineTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputProbe.h"

namespace Engine {

// The one list of the engine's component types; each subsystem adds its own here.
void RegisterEngineTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<InputProbe>("InputProbe");
}

}  // namespace Engine
