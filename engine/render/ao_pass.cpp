/*
 * Darkens the scene's creases in three full-screen draws. The scene's depth gives raw occlusion in
 * a reduced target, a second reduced target receives the blurred result, and that is multiplied
 * into the scene's colour. Init must have succeeded before Apply runs, since Apply uses the
 * programs and uniform locations it stores.
 */
#include "engine/render/ao_pass.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/shaders.h"

namespace lk::render {

namespace {

Vec4 ProjectionTerms(const Mat4& p) {
    return {p[0][0], p[1][1], p[2][2], p[3][2]};
}

}  // namespace

bool AoPass::Init(std::string& error) {
    // The chain stops at the first program that fails, so no uniform is looked up in an unbuilt
    // one.
    if (!occlusion_.Build("ambient occlusion", shaders::kFullscreenVertex, shaders::kAoFragment, error) ||
        !blur_.Build("ambient occlusion blur", shaders::kFullscreenVertex, shaders::kAoBlurFragment, error) ||
        !apply_.Build("ambient occlusion apply", shaders::kFullscreenVertex, shaders::kAoApplyFragment,
                      error))
        return false;
    uProjection_ = occlusion_.Uniform("uProjection");
    uSamples_ = occlusion_.Uniform("uSamples");
    uRadius_ = occlusion_.Uniform("uRadius");
    occlusion_.SetSampler("uDepth", 0);
    uBlurTexel_ = blur_.Uniform("uTexel");
    blur_.SetSampler("uAo", 0);
    uIntensity_ = apply_.Uniform("uIntensity");
    apply_.SetSampler("uAo", 0);
    return true;
}

void AoPass::Apply(const RenderTarget& scene, const CameraItem& camera, const PostParams& post,
                   const GpuQuality& quality, const FullscreenTriangle& triangle) {
    const int divisor = std::max(1, quality.aoDivisor);
    // A 1280×720 scene with divisor 2 gives 640×360; the lower bounds of 1 prevent a division by
    // zero and an empty target.
    int w = std::max(1, scene.Width() / divisor), h = std::max(1, scene.Height() / divisor);
    raw_.Resize(w, h);
    blurred_.Resize(w, h);
    Vec4 terms = ProjectionTerms(camera.projection);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);

    raw_.Bind();
    occlusion_.Use();
    glUniform4fv(uProjection_, 1, glm::value_ptr(terms));
    glUniform1i(uSamples_, std::clamp(quality.aoSamples, 1, 32));
    glUniform1f(uRadius_, post.aoRadius);
    // All three programs sample unit 0, so selecting it once serves the later binds too.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.Depth());
    triangle.Draw();

    blurred_.Bind();
    blur_.Use();
    glUniform2f(uBlurTexel_, 1.0f / float(w), 1.0f / float(h));
    glBindTexture(GL_TEXTURE_2D, raw_.Color());
    triangle.Draw();

    // Multiply into the colour only: the depth stays for the blended surfaces that follow.
    scene.Bind();
    apply_.Use();
    glUniform1f(uIntensity_, std::clamp(post.aoIntensity, 0.0f, 1.0f));
    glBindTexture(GL_TEXTURE_2D, blurred_.Color());
    glEnable(GL_BLEND);
    // The result is destination times source: occlusion 0.8 turns a colour of 0.5 into 0.4, and 1
    // leaves it unchanged.
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    triangle.Draw();
    glDisable(GL_BLEND);
    // Depth writes are back on and blending is off, but depth testing and face culling stay
    // disabled for whoever draws next.
    glDepthMask(GL_TRUE);
}

}  // namespace lk::render
