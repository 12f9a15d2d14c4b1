#pragma once
// A linked GLSL ES program and its uniform locations (GL-free header; render internals).
#include <cstdint>
#include <string>

namespace Engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links (replacing the program built before); false with the driver's log in error.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    /// The location of a uniform (-1 when the driver dropped it); look up once, at build time.
    int Uniform(const char* name) const;
    uint32_t id() const { return m_id; }

private:
    uint32_t m_id = 0;
};

/// The shader texts.
namespace Shaders {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace Shaders

}  // namespace Engine
