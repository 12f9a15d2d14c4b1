#include "engine/app/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputProbe.h"

namespace Engine {

// The one list of the engine's component types; each subsystem adds its own here.
void RegisterEngineTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<InputProbe>("InputProbe");
    r.Register<Animator>("Animator");
    RegisterAnimationAssets();
    r.Register<AudioSource>("AudioSource");
    RegisterAudioAssets();
}

}  // namespace Engine
