#include "engine/render/surface_pass.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/shaders.h"

namespace lk::render {

namespace {

constexpr int kMaxLights = shaders::kMaxLightsPerDraw;

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace

bool SurfacePass::Init(std::string& error) {
    return Build(Variant{}, error);
}

bool SurfacePass::SetVariant(int lights, int shadowedLights, bool softShadows, std::string& error) {
    Variant v{std::clamp(lights, 1, kMaxLights),
              std::clamp(shadowedLights, 0, std::clamp(lights, 1, kMaxLights)), softShadows};
    return v == variant_ || Build(v, error);
}

bool SurfacePass::Build(const Variant& variant, std::string& error) {
    std::string fragment = "#version 330 core\n#define LK_LIGHTS " + std::to_string(variant.lights) +
                           "\n#define LK_SHADOWED_LIGHTS " + std::to_string(variant.shadowed) + "\n" +
                           (variant.soft ? "#define LK_SOFT_SHADOWS\n" : "") + shaders::kMeshFragment;
    auto program = std::make_unique<GlProgram>();
    if (!program->Build("surface", shaders::kMeshVertex, fragment.c_str(), error))
        return false;
    const GlProgram& p = *program;
    u_ = {p.Uniform("uModel"),          p.Uniform("uNormalMatrix"),
          p.Uniform("uViewProjection"), p.Uniform("uObjectScale"),
          p.Uniform("uTiling"),         p.Uniform("uColor"),
          p.Uniform("uEmission"),       p.Uniform("uSpecular"),
          p.Uniform("uCameraPosition"), p.Uniform("uAmbientSky"),
          p.Uniform("uAmbientGround"),  p.Uniform("uFogColor"),
          p.Uniform("uFogParams"),      p.Uniform("uLightPositionRange"),
          p.Uniform("uLightColor"),     p.Uniform("uLightDirection"),
          p.Uniform("uLightSpot"),      p.Uniform("uLightShadow"),
          p.Uniform("uShadowTexel")};
    p.SetSampler("uTexture", 0);
    p.SetSampler("uShadowAtlas", 1);
    program_ = std::move(program);
    variant_ = variant;
    return true;
}

void SurfacePass::BeginCamera(const FrameDesc& frame, const CameraItem& camera, const ShadowAtlas& shadows) {
    viewProjection_ = camera.projection * camera.view;
    cameraPosition_ = camera.position;
    Frustum frustum = FrustumFrom(viewProjection_);
    opaque_.clear();
    blended_.clear();
    distances_.resize(frame.draws.size());
    for (size_t i = 0; i < frame.draws.size(); ++i) {
        const DrawItem& d = frame.draws[i];
        if (!(d.layerBit & camera.cullingMask) || !SphereInFrustum(frustum, d.centre, d.radius))
            continue;
        distances_[i] = glm::length(d.centre - camera.position) - d.radius;
        (d.surface.blend == BlendMode::Opaque ? opaque_ : blended_).push_back(uint32_t(i));
    }
    std::sort(opaque_.begin(), opaque_.end(),
              [&](uint32_t a, uint32_t b) { return distances_[a] < distances_[b]; });
    std::sort(blended_.begin(), blended_.end(),
              [&](uint32_t a, uint32_t b) { return distances_[a] > distances_[b]; });

    program_->Use();
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(u_.cameraPosition, 1, glm::value_ptr(camera.position));
    const Environment& env = frame.environment;
    glUniform3f(u_.ambientSky, env.ambient.r, env.ambient.g, env.ambient.b);
    // Light from below is what the floor sends back: a share of the ambient.
    glUniform3f(u_.ambientGround, env.ambient.r * 0.45f, env.ambient.g * 0.45f, env.ambient.b * 0.45f);
    glUniform4f(u_.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b, 1);
    glUniform4f(u_.fogParams, float(int(env.fog)), env.fogDensity, env.fogStart, env.fogEnd);
    Vec2 texel = shadows.Texel();
    glUniform2f(u_.shadowTexel, texel.x, texel.y);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows.Texture());
    glActiveTexture(GL_TEXTURE0);
    lightsSent_ = false;
}

int SurfacePass::DrawOpaque(const FrameDesc& frame, TextureCache& textures, const ShadowAtlas& shadows,
                            const MeshLibrary& meshes) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    SetBlend(BlendMode::Opaque);
    return DrawList(opaque_, frame, textures, shadows, meshes);
}

int SurfacePass::DrawBlended(const FrameDesc& frame, TextureCache& textures, const ShadowAtlas& shadows,
                             const MeshLibrary& meshes) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    int calls = DrawList(blended_, frame, textures, shadows, meshes);
    glDepthMask(GL_TRUE);
    SetBlend(BlendMode::Opaque);
    return calls;
}

int SurfacePass::DrawList(const std::vector<uint32_t>& list, const FrameDesc& frame, TextureCache& textures,
                          const ShadowAtlas& shadows, const MeshLibrary& meshes) {
    if (list.empty())
        return 0;
    program_->Use();
    meshes.Bind();
    // Both passes begin culling back faces; only a change of sidedness touches the state.
    bool culling = true;
    for (uint32_t i : list) {
        const DrawItem& d = frame.draws[i];
        const SurfaceParams& s = d.surface;
        if (s.blend != BlendMode::Opaque)
            SetBlend(s.blend);
        if (culling == s.doubleSided) {
            culling = !s.doubleSided;
            culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(d.model));
        glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform3fv(u_.objectScale, 1, glm::value_ptr(d.scale));
        glUniform3f(u_.tiling, s.tiling.x, s.tiling.y, s.uvInMetres ? 1.0f : 0.0f);
        glUniform4f(u_.color, s.color.r, s.color.g, s.color.b, s.color.a);
        glUniform3fv(u_.emission, 1, glm::value_ptr(s.emission));
        glUniform2f(u_.specular, s.specular, s.glossiness);
        glBindTexture(GL_TEXTURE_2D, textures.Get(s.texture));
        LightSet set = SelectLights(frame.lights, d.centre, d.radius, variant_.lights);
        if (!lightsSent_ || !(set == sentLights_))
            SendLights(frame, set, shadows);
        meshes.Draw(d.mesh);
    }
    if (!culling)
        glEnable(GL_CULL_FACE);
    return int(list.size());
}

// Shadowed lights take the first slots (those that look shadows up), then the rest fill what
// is left; unused slots keep no colour, so the shader's fixed loops add nothing for them.
void SurfacePass::SendLights(const FrameDesc& frame, const LightSet& set, const ShadowAtlas& shadows) {
    Vec4 positionRange[kMaxLights], color[kMaxLights], direction[kMaxLights], spot[kMaxLights],
        tile[kMaxLights];
    const int slots = variant_.lights;
    for (int k = 0; k < slots; ++k) {
        positionRange[k] = Vec4(0, -1e4f, 0, 1);
        color[k] = direction[k] = tile[k] = Vec4(0);
        spot[k] = Vec4(-2, 1, 0, 0);
    }
    int next = 0;
    auto place = [&](size_t index, bool shadowed) {
        const LightItem& l = frame.lights[index];
        int k = next++;
        positionRange[k] = Vec4(l.position, l.kind == LightKind::Directional ? 0.0f : l.range);
        color[k] = Vec4(l.color, 1);
        direction[k] = Vec4(glm::normalize(l.direction), 0);
        if (l.kind == LightKind::Spot) {
            // The cone softens over its outer fifth.
            float half = glm::radians(std::min(l.spotAngle, 179.0f) * 0.5f);
            float cosOuter = std::cos(half), cosInner = std::cos(half * 0.8f);
            spot[k] = Vec4(cosOuter, 1.0f / std::max(cosInner - cosOuter, 1e-4f), 0, 0);
        }
        spot[k].z = shadowed ? 1.0f : 0.0f;
        tile[k] = shadows.Slot(index).tile;
    };
    auto hasShadow = [&](size_t index) {
        return shadows.Slot(index).tile.z > 0 && frame.lights[index].kind != LightKind::Directional;
    };
    for (int k = 0; k < set.count && next < variant_.shadowed; ++k)
        if (hasShadow(set.index[size_t(k)]))
            place(set.index[size_t(k)], true);
    const int shadowedPlaced = next;
    int shadowedSeen = 0;
    for (int k = 0; k < set.count && next < slots; ++k) {
        size_t index = set.index[size_t(k)];
        // Shadowed lights beyond the shadow slots still light, without their shadow.
        if (hasShadow(index) && shadowedSeen++ < shadowedPlaced)
            continue;
        place(index, false);
    }
    glUniform4fv(u_.lightPositionRange, slots, glm::value_ptr(positionRange[0]));
    glUniform4fv(u_.lightColor, slots, glm::value_ptr(color[0]));
    glUniform4fv(u_.lightDirection, slots, glm::value_ptr(direction[0]));
    glUniform4fv(u_.lightSpot, slots, glm::value_ptr(spot[0]));
    glUniform4fv(u_.lightShadow, slots, glm::value_ptr(tile[0]));
    sentLights_ = set;
    lightsSent_ = true;
}

}  // namespace lk::render
