#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>

namespace KorvEngine {

// A linked GLSL program of one vertex and one fragment shader, with its uniform locations looked
// up once. Needs a current GL context for its whole life.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links the two shaders; false with the compiler's message in error.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error);
    // Draws with this program from now on.
    void Use() const { glUseProgram(_program); }
    // The location of a uniform (−1 when the program has none of that name).
    GLint Uniform(const char* name);

private:
    static GLuint Compile(GLenum stage, const char* source, std::string& error);

    GLuint _program = 0;
    std::map<std::string, GLint, std::less<>> _uniforms;  // looked up by name without a copy of it
};

}  // namespace KorvEngine
