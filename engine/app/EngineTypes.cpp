#include "engine/app/EngineTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

// The one list of the engine's component types; each subsystem adds its own here.
void RegisterEngineTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<Camera>("Camera");
    r.Register<Light>("Light");
    r.Register<SceneLighting>("SceneLighting");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<LineRenderer>("LineRenderer");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<ParticleSystem>("ParticleSystem");
    RegisterAssetLoaders();
}

}  // namespace Engine
