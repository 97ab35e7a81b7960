#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/primitive_meshes.h"
#include "engine/render/gl_program.h"

namespace lk::render {

/// Every primitive mesh in one vertex array, built once when the renderer starts. Draw() issues
/// one indexed draw call of the chosen shape with whatever program is bound. The corners stay on
/// the CPU too, for fitting a model into a picture.
class MeshLibrary {
public:
    MeshLibrary();
    void Bind() const;
    void Draw(PrimitiveMesh kind) const;
    float BoundingRadius(PrimitiveMesh kind) const { return ranges_[size_t(kind)].radius; }
    std::span<const Vec3> Positions(PrimitiveMesh kind) const { return positions_[size_t(kind)]; }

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
    std::array<std::vector<Vec3>, kPrimitiveMeshCount> positions_;
};

}  // namespace lk::render
