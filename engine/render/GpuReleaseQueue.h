#pragma once
// GPU copies whose CPU owner died. Textures and meshes push their renderer-given names
// here from their destructors (which may run anywhere, GL-free); the renderer deletes
// them at the start of its next frame.
#include <cstdint>
#include <vector>

namespace Engine {

class GpuReleaseQueue {
public:
    static void PushTexture(uint32_t name) { Textures().push_back(name); }
    static void PushMesh(uint32_t slot) { Meshes().push_back(slot); }
    static std::vector<uint32_t>& Textures() {
        static std::vector<uint32_t> names;
        return names;
    }
    static std::vector<uint32_t>& Meshes() {
        static std::vector<uint32_t> slots;
        return slots;
    }
};

}  // namespace Engine
