#include "engine/app/EngineTypes.h"

#include "engine/core/TypeRegistry.h"

namespace Engine {

// The one list of the engine's component types; each subsystem adds its own here.
void RegisterEngineTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    (void)r;
}

}  // namespace Engine
