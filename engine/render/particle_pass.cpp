/*
 * Draws the frame's particles from one shared instance buffer. Init must succeed first, with a GL
 * context current: it builds the shader, looks up the uniforms and records the attribute layout in
 * the vertex array. Draw then uploads the particles of the whole frame, sets the camera and fog
 * uniforms once, and walks the batches in their given order, aiming the attributes at the slice of
 * each batch it draws. It returns the number of draw calls made.
 */
#include "engine/render/particle_pass.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

#include "engine/render/shaders.h"

namespace lk::render {

bool ParticlePass::Init(std::string& error) {
    if (!program_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment, error))
        return false;
    uViewProjection_ = program_.Uniform("uViewProjection");
    uRight_ = program_.Uniform("uCameraRight");
    uUp_ = program_.Uniform("uCameraUp");
    uLook_ = program_.Uniform("uLook");
    uAdditive_ = program_.Uniform("uAdditive");
    uCameraPosition_ = program_.Uniform("uCameraPosition");
    uFogColor_ = program_.Uniform("uFogColor");
    uFogParams_ = program_.Uniform("uFogParams");
    glBindVertexArray(vao_.id);
    glBindBuffer(GL_ARRAY_BUFFER, instances_.Id());
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, rotation)));
    // Advances the attributes once per instance, so the four vertices of a quad all read the same
    // ParticleVertex.
    for (GLuint a = 0; a < 3; ++a)
        glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
    return true;
}

int ParticlePass::Draw(const FrameDesc& frame, const CameraItem& camera) {
    if (frame.particles.empty())
        return 0;
    instances_.Upload(frame.particles.data(), frame.particles.size() * sizeof(ParticleVertex));

    // The view matrix's rows are the camera's right and up axes in world space.
    Vec3 right{camera.view[0][0], camera.view[1][0], camera.view[2][0]};
    // glm indexes the column first, so holding the second index at 1 and stepping the first reads
    // row 1.
    Vec3 up{camera.view[0][1], camera.view[1][1], camera.view[2][1]};
    Mat4 viewProjection = camera.projection * camera.view;
    program_.Use();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uRight_, 1, glm::value_ptr(right));
    glUniform3fv(uUp_, 1, glm::value_ptr(up));
    glUniform3fv(uCameraPosition_, 1, glm::value_ptr(camera.position));
    const Environment& env = frame.environment;
    glUniform4f(uFogColor_, env.fogColor.r, env.fogColor.g, env.fogColor.b, 1);
    glUniform4f(uFogParams_, float(int(env.fog)), env.fogDensity, env.fogStart, env.fogEnd);
    glEnable(GL_DEPTH_TEST);
    // Nearer surfaces still hide particles, but particles do not hide each other. The mask has to
    // go back on at the end, because glClear leaves the depth buffer untouched while it is off.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vao_.id);
    int calls = 0;
    for (const ParticleBatch& batch : frame.particleBatches) {
        if (!(batch.layerBit & camera.cullingMask) || batch.count == 0)
            continue;
        bool additive = batch.blend == BlendMode::Additive;
        if (additive) {
            // These factors ignore source alpha, so any fade must already be in the colour the
            // shader outputs; uAdditive tells it which case applies.
            glBlendFunc(GL_ONE, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glUniform1i(uLook_, int(batch.look));
        glUniform1i(uAdditive_, additive ? 1 : 0);
        // Instance attributes start at the batch: rebase the pointers instead of a per-batch buffer.
        const GLsizei stride = sizeof(ParticleVertex);
        // With first = 100 the pointers start 100 strides into the buffer, so instance 0 of this
        // draw reads particle 100. The pointer calls capture the current GL_ARRAY_BUFFER binding,
        // which must be the instance buffer.
        const size_t base = size_t(batch.first) * sizeof(ParticleVertex);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(ParticleVertex, position)));
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(ParticleVertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(ParticleVertex, rotation)));
        // No attribute varies within an instance, so the corners differ only by their vertex
        // index, 0 to 3.
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(batch.count));
        ++calls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace lk::render
