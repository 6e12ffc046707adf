/*
 * Compiles a vertex and a fragment shader, links them with fixed attribute locations and keeps the
 * resulting program name with the id of its context. Failures are raised as Error after the GL
 * objects made so far have been deleted. The destructor makes no GL call; it hands the name to the
 * deletion queue.
 */
#include "platform/gl/GlProgram.h"

#include <vector>

#include "platform/Error.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/GlResources.h"

namespace platform::gl {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still yields a terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return std::string(log.data());
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint compile(GLenum type, const std::string& source, const std::string& what) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader, so it is read before the shader is deleted.
        std::string log = shaderLog(shader);
        glDeleteShader(shader);
        throw Error("Could not compile the " + std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    " shader of " + what + ": " + log);
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    queueGlDelete(context_, GlResourceKind::Program, program_);
}

void GlProgram::build(uint64_t contextId, const std::string& vertexSource, const std::string& fragmentSource,
                      const char* positionAttribute, const std::string& what, const Bindings& bindings) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    } catch (...) {
        // The vertex shader has no owner yet and would leak if the fragment shader fails.
        glDeleteShader(vs);
        throw;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, 0, positionAttribute);
    for (const auto& [name, location] : bindings) {
        // Locations take effect at link time, so they are set before it; a negative one means the
        // attribute is absent and is skipped.
        if (location >= 0) glBindAttribLocation(program, static_cast<GLuint>(location), name);
    }
    glLinkProgram(program);
    // The program still has both attached, so GL frees them when the program itself goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = programLog(program);
        glDeleteProgram(program);
        throw Error("Could not link the shader program of " + what + ": " + log);
    }
    // Stored only after a successful link, so a failed build leaves the fields as they were.
    program_ = program;
    context_ = contextId;
}

int32_t GlProgram::attribute(const char* name) const {
    return glGetAttribLocation(program_, name);
}

int32_t GlProgram::uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace platform::gl
