/*
 * Builds a GL program from two shader sources and answers uniform lookups from a cache. Build
 * compiles the vertex stage, then the fragment stage, then links; when a step fails it deletes the
 * objects it made and puts a message in error. Use must come before glUniform calls, since those
 * write to the program in use.
 */
#include "platform/render/GlProgram.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace KorvEngine {
namespace {

// The compiler's or linker's message about a shader or program (GL gives both the same way).
std::string InfoLog(GLuint object, PFNGLGETSHADERIVPROC getLength, PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // At least one character, zeroed by the vector, so an empty log still gives a terminated
    // string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    getLog(object, length, nullptr, log.data());
    return log.data();
}

}  // namespace

GlProgram::~GlProgram() {
    if (_program != 0) glDeleteProgram(_program);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    std::string stageError;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
    // Skipped when the vertex stage failed, so stageError keeps that stage's message.
    const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError) : 0;
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        error = std::string(name) + " shader: " + stageError;
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Still attached, the shaders are only marked for deletion here; GL frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return true;
    error = std::string(name) + " program: " + InfoLog(_program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(_program);
    _program = 0;
    return false;
}

GLint GlProgram::Uniform(const char* name) {
    const auto found = _uniforms.find(std::string_view(name));
    if (found != _uniforms.end()) return found->second;
    const GLint location = glGetUniformLocation(_program, name);
    // A location of -1 is stored as well, so a name the program lacks is asked of GL just once.
    // The glUniform calls ignore -1.
    _uniforms.emplace(name, location);
    return location;
}

GLuint GlProgram::Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    error = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
}

}  // namespace KorvEngine
