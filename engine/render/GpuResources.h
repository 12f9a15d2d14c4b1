#pragma once
// GPU copies of textures and meshes, uploaded on first use and again when their version
// changes, and the sampler states they are read with (render internals, GL-free header).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class Texture;
class Mesh;

class GpuResources {
public:
    struct GpuMesh {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        uint32_t version = 0;
        const Mesh* owner = nullptr;
    };
    enum class Use { Surface, Flat };

    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    /// Deletes the GPU copies of textures and meshes that died since the last call.
    void ReleaseDead();
    /// Binds a texture (white for nullptr or an empty image) to a texture unit with the
    /// sampler of its use: surfaces repeat and use mipmaps; flat pictures (UI, sprites,
    /// particles) keep the texture's own wrap.
    void BindTexture(int unit, const Texture* texture, Use use);
    /// The buffers of a mesh, uploaded when needed; nullptr for an empty mesh.
    const GpuMesh* MeshBuffers(const Mesh& mesh);
    const Texture& softDot() const { return *m_softDot; }

private:
    uint32_t Upload(const Texture& t);

    std::unordered_map<uint32_t, const Texture*> m_textures;  // by GL name
    std::vector<GpuMesh> m_meshes;                            // slot i + 1 is m_meshes[i]
    std::vector<uint32_t> m_freeSlots;
    std::vector<float> m_scratch;
    std::unique_ptr<Texture> m_white;
    std::unique_ptr<Texture> m_softDot;
    uint32_t m_samplers[8] = {};
};

}  // namespace Engine
