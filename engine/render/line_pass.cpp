/*
 * Draws the frame's debug lines in one call as blended, depth-tested segments. Init must succeed
 * first: it builds the program and records the vertex layout, and Draw then refills the same
 * buffer and issues the call.
 */
#include "engine/render/line_pass.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

#include "engine/render/shaders.h"

namespace lk::render {

bool LinePass::Init(std::string& error) {
    if (!program_.Build("lines", shaders::kLineVertex, shaders::kLineFragment, error))
        return false;
    uViewProjection_ = program_.Uniform("uViewProjection");
    glBindVertexArray(vao_.id);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array. Upload
    // keeps the buffer's id, so Draw need not set the attributes again.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
    return true;
}

int LinePass::Draw(const FrameDesc& frame, const CameraItem& camera) {
    if (frame.lines.empty())
        return 0;
    vertices_.Upload(frame.lines.data(), frame.lines.size() * sizeof(LineVertex));
    Mat4 viewProjection = camera.projection * camera.view;
    program_.Use();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_DEPTH_TEST);
    // Lines are tested against depth but leave it unchanged. The mask must go back on afterwards,
    // because it also blocks depth clears.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_.id);
    glDrawArrays(GL_LINES, 0, GLsizei(frame.lines.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace lk::render
