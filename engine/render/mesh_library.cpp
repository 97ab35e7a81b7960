/*
 * Packs the primitive shapes into one shared vertex buffer and one index buffer and remembers
 * where each shape lies. The constructor does the building and needs a current GL context. After
 * that, Bind selects the vertex array and Draw picks a shape by its range, so Bind must come
 * before Draw.
 */
#include "engine/render/mesh_library.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

namespace lk::render {

MeshLibrary::MeshLibrary() {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (int k = 0; k < kPrimitiveMeshCount; ++k) {
        MeshData mesh = BuildPrimitive(PrimitiveMesh(k));
        // Recorded before the mesh is appended, so the current sizes are its starting points.
        // After a first mesh of 24 vertices and 36 indices, the second gets baseVertex 24 and
        // firstIndex 36.
        ranges_[size_t(k)] = {int32_t(vertices.size()), uint32_t(indices.size()),
                              int32_t(mesh.indices.size()), mesh.boundingRadius};
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (const MeshVertex& v : mesh.vertices)
            positions_[size_t(k)].push_back(v.position);
        indices.insert(indices.end(), mesh.indices.begin(), mesh.indices.end());
    }
    glBindVertexArray(vao_.id);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding belongs to the bound vertex array, so it must be made while vao_ is
    // bound and is recalled by Bind.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
}

void MeshLibrary::Bind() const {
    glBindVertexArray(vao_.id);
}

void MeshLibrary::Draw(PrimitiveMesh kind) const {
    const Range& r = ranges_[size_t(kind)];
    // The offset is in bytes: firstIndex 36 becomes 144. GL adds baseVertex to each index, so
    // meshes keep indices counted from their own 0.
    glDrawElementsBaseVertex(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(size_t(r.firstIndex) * sizeof(uint32_t)), r.baseVertex);
}

}  // namespace lk::render
