/*
 * Runs a frame through passes that share two targets: the cameras draw linear colour into scene_,
 * post-processing turns that into output_, and the overlay, the window copy and the read-back all
 * work on output_. DrawOverlay, CopyToWindow and ReadOutput take their size from output_, which
 * Render sets, so they come after it. The counters restart in Render and DrawOverlay adds to them,
 * so they are complete only after both.
 */
#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace lk::render {

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    // std::make_unique cannot reach the private constructor, hence the plain new.
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->Init(error))
        return nullptr;
    return r;
}

bool Renderer::Init(std::string& error) {
    meshes_ = std::make_unique<MeshLibrary>();
    textures_ = std::make_unique<TextureCache>();
    triangle_ = std::make_unique<FullscreenTriangle>();
    // The chain stops at the first pass that fails, so no later pass can overwrite its message in
    // `error`.
    if (!shadows_.Init(error) || !surfaces_.Init(error) || !ao_.Init(error) || !post_.Init(error) ||
        !particles_.Init(error) || !lines_.Init(error) || !overlay_.Init(error) || !pictures_.Init(error))
        return false;
    // Has to come after textures_ exists and the passes are built, as it uses them. It is handed
    // the member itself, so the assignment to quality_ inside changes nothing.
    SetQuality(quality_);
    return true;
}

void Renderer::SetQuality(const GpuQuality& quality) {
    std::string error;
    // The sources are fixed and the first variant already built, so a failure here is a driver fault.
    const int shadowed = quality.shadowMapSize > 0 ? quality.maxShadowedLights : 0;
    if (!surfaces_.SetVariant(quality.maxLightsPerDraw, shadowed, quality.softShadows, error))
        Log::Error("The surface shader for this quality does not build: " + error);
    quality_ = quality;
    textures_->SetLimits(quality.maxTextureSize, quality.anisotropy);
    shadows_.SetQuality(quality.shadowMapSize, quality.maxShadowedLights);
}

void Renderer::Render(const FrameDesc& frame, int renderWidth, int renderHeight, int outputWidth,
                      int outputHeight) {
    counters_ = {};
    counters_.lights = int(frame.lights.size());
    counters_.particles = int(frame.particles.size());
    textures_->Collect();
    // Shadow rows go to the lights nearest one point: the main camera (the last one, if several
    // are marked), else the first camera, else the origin.
    Vec3 viewer = frame.cameras.empty() ? Vec3(0) : frame.cameras.front().position;
    for (const CameraItem& c : frame.cameras)
        if (c.isMain)
            viewer = c.position;
    counters_.shadowMapsRendered = shadows_.Update(frame, viewer, *meshes_);
    counters_.shadowFacesRendered = shadows_.FacesDrawn();

    scene_.Resize(renderWidth, renderHeight);
    scene_.Bind();
    // DrawCamera does the clearing, so without a camera the previous frame's picture would go
    // through post-processing again.
    if (frame.cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < frame.cameras.size(); ++i)
        DrawCamera(frame, frame.cameras[i], i == 0);
    counters_.cameras = int(frame.cameras.size());

    counters_.shaderBuilds = surfaces_.BuiltVariants();
    output_.Resize(outputWidth, outputHeight);
    post_.Draw(scene_, output_, frame.post, *triangle_);
}

void Renderer::DrawCamera(const FrameDesc& frame, const CameraItem& camera, bool first) {
    scene_.Bind();
    // glClear obeys the depth mask: if a pass of the previous camera left it off, the old depth
    // would stay.
    glDepthMask(GL_TRUE);
    if (camera.clearColor || first) {
        // A depth-only camera with nothing before it still needs a defined picture under it.
        Color c = camera.clearColor ? camera.background : Color{0, 0, 0, 1};
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Earlier cameras' colour stays underneath, while their depth goes so that it cannot hide
        // this camera's surfaces.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    surfaces_.BeginCamera(frame, camera, shadows_);
    counters_.drawCalls += surfaces_.DrawOpaque(frame, *textures_, shadows_, *meshes_);
    // Occlusion goes on before lines, blended surfaces and particles, so those are not darkened by
    // it.
    if (camera.isMain && frame.post.ambientOcclusion && quality_.aoSamples > 0) {
        ao_.Apply(scene_, camera, frame.post, quality_, *triangle_);
        counters_.drawCalls += 3;
    }
    if (camera.isMain)
        counters_.drawCalls += lines_.Draw(frame, camera);
    counters_.drawCalls += surfaces_.DrawBlended(frame, *textures_, shadows_, *meshes_);
    counters_.drawCalls += particles_.Draw(frame, camera);
}

void Renderer::DrawOverlay(float screenWidth, float screenHeight) {
    output_.Bind();
    counters_.drawCalls +=
        overlay_.Draw(output_.Width(), output_.Height(), screenWidth, screenHeight, textures_->White());
}

void Renderer::CopyToWindow(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, output_.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the whole output over the whole window, filtered when the sizes differ; the aspect
    // ratio is not kept.
    glBlitFramebuffer(0, 0, output_.Width(), output_.Height(), 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::ReadOutput(ImageData& out) const {
    out.width = output_.Width();
    out.height = output_.Height();
    out.channels = 4;
    out.pixels.resize(size_t(out.width) * size_t(out.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, output_.Framebuffer());
    // Rows are packed without padding, matching the buffer size computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The target's alpha is what translucent interface quads left in it, not coverage: the window
    // shows the frame opaque, so the copy is too (else a screenshot shows the desk through a dimmed panel).
    for (size_t i = 3; i < out.pixels.size(); i += 4)
        out.pixels[i] = 255;
}

void Renderer::DrawPictures(ModelPictures& pictures) {
    if (pictures.Waiting().empty())
        return;
    // A requester may ask for another picture from its callback: that one waits for the next frame.
    std::vector<ModelPictures::Pending> batch = std::move(pictures.Waiting());
    // A moved-from vector has no promised content; clearing makes it empty before callbacks add to
    // it.
    pictures.Waiting().clear();
    ImageData picture;
    for (ModelPictures::Pending& request : batch) {
        pictures_.Draw(request.parts, request.size, *meshes_, *triangle_, picture);
        request.done(std::move(picture));
    }
}

}  // namespace lk::render
