#include "engine/render/picture_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shaders.h"

namespace lk::render {

namespace {

constexpr int kSupersample = 3;
constexpr float kMargin = 0.1f;        // of the picture's width, on each side
constexpr Vec3 kViewEuler{50, 25, 0};  // looking down on the thing from front left
constexpr Vec3 kOutline{0.04f, 0.035f, 0.03f};

// The shadow pass's vertex shader places the parts: its "world" is the picture's view space here.
// Flat faces: the normal comes from the slopes of the view-space position across the triangle.
const char* const kShadeFragment = R"(#version 330 core
in vec3 vWorldPosition;
uniform vec3 uColor;
uniform vec3 uLight;  // towards the light, in view space
out vec4 fragColor;
const float kAmbient = 0.35;
void main() {
    vec3 n = cross(dFdx(vWorldPosition), dFdy(vWorldPosition));
    n = dot(n, n) > 1e-20 ? normalize(n) : vec3(0.0, 0.0, -1.0);
    if (n.z > 0.0)
        n = -n;  // the side that faces the viewer (who looks along +z) is the lit one
    float lit = kAmbient + (1.0 - kAmbient) * max(0.0, dot(n, uLight));
    fragColor = vec4(uColor * lit, 1.0);
}
)";

// Each picture pixel is the mean of its block of samples: a covered sample gives its colour, an
// uncovered one within uSupersample samples (a square) of a covered one gives the outline.
const char* const kResolveFragment = R"(#version 330 core
uniform sampler2D uLarge;
uniform int uSupersample;
uniform vec3 uOutline;
out vec4 fragColor;
bool Covered(ivec2 p, ivec2 size) {
    return all(greaterThanEqual(p, ivec2(0))) && all(lessThan(p, size)) && texelFetch(uLarge, p, 0).a > 0.5;
}
void main() {
    ivec2 size = textureSize(uLarge, 0);
    ivec2 base = ivec2(gl_FragCoord.xy) * uSupersample;
    vec3 sum = vec3(0.0);
    int hits = 0;
    for (int sy = 0; sy < uSupersample; ++sy)
        for (int sx = 0; sx < uSupersample; ++sx) {
            ivec2 p = base + ivec2(sx, sy);
            vec4 texel = texelFetch(uLarge, p, 0);
            if (texel.a > 0.5) {
                sum += texel.rgb;
                ++hits;
                continue;
            }
            bool near = false;
            for (int dy = -uSupersample; dy <= uSupersample && !near; ++dy)
                for (int dx = -uSupersample; dx <= uSupersample && !near; ++dx)
                    near = Covered(p + ivec2(dx, dy), size);
            if (near) {
                sum += uOutline;
                ++hits;
            }
        }
    fragColor = hits == 0 ? vec4(0.0) : vec4(sum / float(hits), float(hits) / float(uSupersample * uSupersample));
}
)";

// An orthographic view of view-space x, y in centre ± half and z in the model's depth range.
Mat4 FitProjection(Vec2 centre, float half, float zNear, float zFar) {
    const float depthHalf = std::max((zFar - zNear) * 0.5f * 1.01f, 1e-4f);
    Mat4 p(1);
    p[0][0] = 1 / half;
    p[1][1] = 1 / half;
    p[2][2] = 1 / depthHalf;
    p[3][0] = -centre.x / half;
    p[3][1] = -centre.y / half;
    p[3][2] = -(zNear + zFar) * 0.5f / depthHalf;
    return p;
}

}  // namespace

bool PicturePass::Init(std::string& error) {
    if (!shade_.Build("picture", shaders::kShadowVertex, kShadeFragment, error) ||
        !resolve_.Build("picture resolve", shaders::kFullscreenVertex, kResolveFragment, error))
        return false;
    uModel_ = shade_.Uniform("uModel");
    uViewProjection_ = shade_.Uniform("uViewProjection");
    uColor_ = shade_.Uniform("uColor");
    // The light, the block size and the outline never change: set once.
    shade_.Use();
    const Vec3 light = glm::normalize(Vec3(-0.5f, 0.8f, -0.6f));
    glUniform3f(shade_.Uniform("uLight"), light.x, light.y, light.z);
    resolve_.Use();
    glUniform1i(resolve_.Uniform("uSupersample"), kSupersample);
    glUniform3f(resolve_.Uniform("uOutline"), kOutline.x, kOutline.y, kOutline.z);
    resolve_.SetSampler("uLarge", 0);
    return true;
}

void PicturePass::Draw(std::span<const ModelPictures::Part> parts, int size, const MeshLibrary& meshes,
                       const FullscreenTriangle& triangle, ImageData& out) {
    const Mat4 toView = glm::mat4_cast(glm::inverse(QuatFromEuler(kViewEuler)));
    Vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (const ModelPictures::Part& part : parts)
        for (Vec3 corner : meshes.Positions(part.mesh)) {
            const Vec3 p = Vec3(toView * part.transform * Vec4(corner, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);

    large_.Resize(size * kSupersample, size * kSupersample);
    large_.Bind();
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (extent > 0) {
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);  // a quad or a plane shows from either side
        shade_.Use();
        const float half = extent / (2 * (1 - 2 * kMargin));
        const Mat4 projection = FitProjection(Vec2(lo + hi) * 0.5f, half, lo.z, hi.z);
        glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(projection));
        meshes.Bind();
        for (const ModelPictures::Part& part : parts) {
            const Mat4 modelView = toView * part.transform;
            glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(modelView));
            glUniform3f(uColor_, part.color.r, part.color.g, part.color.b);
            meshes.Draw(part.mesh);
        }
        glBindVertexArray(0);
    }

    picture_.Resize(size, size);
    picture_.Bind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    resolve_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, large_.Color());
    triangle.Draw();

    out = ImageData{size, size, 4, std::vector<uint8_t>(size_t(size) * size_t(size) * 4)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_.Framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace lk::render
