#pragma once

namespace Engine {

/// Registers every engine component type with the field registry (idempotent).
void RegisterEngineTypes();

}  // namespace Engine
