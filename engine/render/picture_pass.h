#pragma once
#include <span>
#include <string>

#include "engine/render.h"
#include "engine/render/gl_program.h"
#include "engine/render/mesh_library.h"
#include "engine/render/render_target.h"

namespace lk::render {

/// Draws models into pictures off-screen (ModelPictures): the parts, flat-shaded and depth-tested,
/// into a target three times the picture's size, then one full-screen pass that averages each
/// 3×3 block and rings the silhouette with the outline, and a read-back. Owns its GL objects;
/// the targets keep the last size drawn.
class PicturePass {
public:
    bool Init(std::string& error);
    /// `out` becomes the size×size RGBA picture, rows bottom to top.
    void Draw(std::span<const ModelPictures::Part> parts, int size, const MeshLibrary& meshes,
              const FullscreenTriangle& triangle, ImageData& out);

private:
    GlProgram shade_, resolve_;
    int uModel_ = -1, uViewProjection_ = -1, uColor_ = -1;
    RenderTarget large_{TargetFormat::Ldr, true};
    RenderTarget picture_{TargetFormat::Ldr, false};
};

}  // namespace lk::render
