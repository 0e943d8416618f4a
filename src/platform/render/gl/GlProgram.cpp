/*
 * Compiles and links a shader pair and owns the resulting GL program. The sources go through
 * forContext, which swaps the version line for the one the context takes, then through compile;
 * the constructor keeps the program only when every step succeeded, so an id of 0 means failure.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/render/gl/GlApi.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The buffer has at least one zero byte, so a driver that reports no log gives an empty
    // string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// The shaders are written for desktop GL; a context of another dialect gets its own version line.
std::string forContext(std::string_view source) {
    const std::string_view desktop = glsl::DesktopVersionLine;
    // Only an exact match at the start is replaced; a source with another first line passes
    // through unchanged.
    if (source.substr(0, desktop.size()) != desktop) return std::string(source);
    return glsl::ContextVersionLine + std::string(source.substr(desktop.size()));
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const std::string text = forContext(source);
    const char* sourceText = text.c_str();
    // GL copies the text during this call, so the local string may go afterwards.
    glShaderSource(shader, 1, &sourceText, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                     std::string& error) {
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        // Each failure path deletes what was made before it and leaves id_ at 0.
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(name) + " program: " + infoLog(program, true);
        glDeleteProgram(program);
        return;
    }
    id_ = program;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// The source is left with 0, so its destructor does not delete the program that moved.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

int GlProgram::uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

void GlProgram::use() const { glUseProgram(id_); }

} // namespace engine
