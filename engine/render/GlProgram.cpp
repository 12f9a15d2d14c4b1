#include "engine/render/GlProgram.h"

#include <vector>

#include "engine/render/GlApi.h"

namespace Engine {

namespace {
GLuint Compile(GLenum type, const char* source, const char* name, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (m_id) glDeleteProgram(m_id);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    if (m_id) glDeleteProgram(m_id);
    m_id = 0;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    glLinkProgram(m_id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(m_id, sizeof(log), nullptr, log);
        error = std::string(name) + " program: " + log;
        glDeleteProgram(m_id);
        m_id = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const { glUseProgram(m_id); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(m_id, name); }

}  // namespace Engine
