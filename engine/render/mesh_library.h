#pragma once
#include <array>
#include <cstdint>

#include "engine/render/gl_program.h"
#include "engine/core/primitive_meshes.h"

namespace lk::render {

/// Every primitive mesh in one vertex array, built once when the renderer starts. Draw() issues
/// one indexed draw call of the chosen shape with whatever program is bound.
class MeshLibrary {
public:
    MeshLibrary();
    void Bind() const;
    void Draw(PrimitiveMesh kind) const;
    float BoundingRadius(PrimitiveMesh kind) const { return ranges_[size_t(kind)].radius; }

private:
    struct Range {
        int32_t baseVertex = 0;
        uint32_t firstIndex = 0;
        int32_t count = 0;
        float radius = 0;
    };
    GlVertexArray vao_;
    GlBuffer vertices_, indices_;
    std::array<Range, kPrimitiveMeshCount> ranges_{};
};

}  // namespace lk::render
