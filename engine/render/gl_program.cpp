/*
 * Wraps OpenGL programs, buffers and vertex arrays in objects that free them on destruction. Build
 * compiles both stages and links them, reporting failures as text. The owners call GL when created
 * and destroyed, so the context must be current at both times.
 */
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>

#include <vector>

namespace lk::render {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // Keeps at least one zeroed byte, so an object without a log gives an empty string.
    std::vector<char> log(size_t(length > 1 ? length : 1));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return std::string(log.data());
}

// Returns 0 on failure, with the stage and the driver's log in error; the failed shader is already
// deleted.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error =
            (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_)
        glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    std::string stageError;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
    // Skipped when the vertex stage failed, so stageError still holds that stage's message.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError) : 0;
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        error = std::string(name) + " " + stageError;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // The shaders are still attached, so this only marks them; GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(name) + " link: " + InfoLog(id_, true);
        glDeleteProgram(id_);
        // Back to 0, so the destructor does not delete the program a second time.
        id_ = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

// GL gives -1 for a name the linked program does not use, and setting a uniform at -1 is silently
// ignored.
int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

void GlProgram::SetSampler(const char* name, int unit) const {
    // glUniform acts on the program in use, so this one is bound first and stays bound afterwards.
    glUseProgram(id_);
    glUniform1i(glGetUniformLocation(id_, name), unit);
}

GlBuffer::GlBuffer() {
    glGenBuffers(1, &id);
}
GlBuffer::~GlBuffer() {
    glDeleteBuffers(1, &id);
}
GlVertexArray::GlVertexArray() {
    glGenVertexArrays(1, &id);
}
GlVertexArray::~GlVertexArray() {
    glDeleteVertexArrays(1, &id);
}

void StreamBuffer::Upload(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id);
    if (bytes > capacity_) {
        // Doubling leaves room to grow: 10,000 bytes into a smaller buffer reserve 20,000, and
        // later uploads up to that size reuse the storage.
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

void FullscreenTriangle::Draw() const {
    // A core profile refuses to draw without a bound vertex array, even when the shader takes no
    // attributes.
    glBindVertexArray(vao_.id);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace lk::render
