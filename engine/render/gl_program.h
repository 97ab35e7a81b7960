#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace lk::render {

/// A linked GLSL program. Owned by the pass that draws with it; deleted with it (the GL context
/// must still be current). Uniform locations are looked up once by the pass after Build().
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure returns false with the driver's log, prefixed by `name`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    int Uniform(const char* name) const;  // -1 when the program has no such active uniform
    /// Binds a sampler uniform to a texture unit (call once after Build).
    void SetSampler(const char* name, int unit) const;
    uint32_t Id() const { return id_; }

private:
    uint32_t id_ = 0;
};

/// Owning wrappers for the few GL object kinds the passes create.
struct GlBuffer {
    uint32_t id = 0;
    GlBuffer();
    ~GlBuffer();
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;
};

struct GlVertexArray {
    uint32_t id = 0;
    GlVertexArray();
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;
};

/// A vertex buffer refilled every frame. It grows (to twice what was asked) and never shrinks,
/// so a steady frame only copies.
class StreamBuffer {
public:
    uint32_t Id() const { return buffer_.id; }
    /// Binds it as the array buffer and copies `bytes` from `data` to its start.
    void Upload(const void* data, size_t bytes);

private:
    GlBuffer buffer_;
    size_t capacity_ = 0;
};

/// One triangle that covers the viewport, for full-screen passes (the vertex shader places it).
class FullscreenTriangle {
public:
    void Draw() const;

private:
    GlVertexArray vao_;
};

}  // namespace lk::render
