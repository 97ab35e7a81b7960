/*
 * Turns the scene image into the final output with one full-screen triangle; Init must have
 * succeeded before Draw, which leaves the output target bound.
 */
#include "engine/render/post_pass.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/render/shaders.h"

namespace lk::render {

bool PostPass::Init(std::string& error) {
    if (!program_.Build("post", shaders::kFullscreenVertex, shaders::kPostFragment, error))
        return false;
    uExposureScale_ = program_.Uniform("uExposureScale");
    uVignette_ = program_.Uniform("uVignette");
    program_.SetSampler("uScene", 0);
    return true;
}

void PostPass::Draw(const RenderTarget& scene, const RenderTarget& output, const PostParams& post,
                    const FullscreenTriangle& triangle) {
    output.Bind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    // Exposure counts in stops: 0 gives a scale of 1, 1 gives 2 and -1 gives 0.5.
    glUniform1f(uExposureScale_, std::exp2(post.exposure));
    glUniform1f(uVignette_, post.vignette);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.Color());
    triangle.Draw();
}

}  // namespace lk::render
