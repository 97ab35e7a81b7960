/*
 * Draws one camera's visible meshes: opaque surfaces as a depth-only pass and then a shading pass,
 * and blended ones over them. BeginCamera() must come first, since it culls and sorts the frame's
 * draws into index lists, and the draw calls need the same frame because they look those indices
 * up. For each draw, DrawList() has Place() order the chosen lights into slots and ProgramFor()
 * find or build the shader with those slot counts. Each program remembers the camera and lights
 * last sent to it. DrawOpaque() goes before DrawBlended(), which tests against the depth it
 * leaves.
 */
#include "engine/render/surface_pass.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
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
    // Additive keeps the whole destination: at alpha 0.25 a pixel becomes 0.25 source + 1
    // destination, against 0.25 source + 0.75 destination for alpha blending.
    if (mode == BlendMode::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace

bool SurfacePass::Init(std::string& error) {
    if (!depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, error))
        return false;
    depthModel_ = depth_.Uniform("uModel");
    depthViewProjection_ = depth_.Uniform("uViewProjection");
    return SetVariant(limits_.lights, limits_.shadowed, limits_.soft, error);
}

bool SurfacePass::SetVariant(int lights, int shadowedLights, bool softShadows, std::string& error) {
    // At least one light, and no more shadowed than lit: a request for 0 lights with 3 shadowed
    // becomes 1 and 1.
    const int most = std::clamp(lights, 1, kMaxLights);
    Limits limits{most, std::clamp(shadowedLights, 0, most), softShadows};
    // Equal limits alone are not enough to return early: Init() passes limits_ itself, and the
    // missing program is what makes that first call build.
    if (limits == limits_ && programs_[size_t(limits.lights * kVariantSide + limits.shadowed)].gl)
        return true;
    // The builds read the limits (soft shadows); a level whose shader does not build keeps the last.
    const Limits previous = limits_;
    limits_ = limits;
    Program largest;
    if (!Build(limits.lights, limits.shadowed, largest, error)) {
        limits_ = previous;
        return false;
    }
    // Every old build goes, because the soft-shadow choice is compiled in but is not part of the
    // index. Clearing also resets `failed`, so a variant that did not build gets another try.
    for (Program& p : programs_)
        p = Program{};
    programs_[size_t(limits.lights * kVariantSide + limits.shadowed)] = std::move(largest);
    inUse_ = nullptr;
    return true;
}

int SurfacePass::BuiltVariants() const {
    return int(
        std::count_if(programs_.begin(), programs_.end(), [](const Program& p) { return p.gl != nullptr; }));
}

bool SurfacePass::Build(int lights, int shadowed, Program& out, std::string& error) const {
    // GLSL wants the version line first, so the defines go between it and the shared source.
    std::string fragment = "#version 330 core\n#define LK_LIGHTS " + std::to_string(lights) +
                           "\n#define LK_SHADOWED_LIGHTS " + std::to_string(shadowed) + "\n" +
                           (limits_.soft ? "#define LK_SOFT_SHADOWS\n" : "") + shaders::kMeshFragment;
    auto program = std::make_unique<GlProgram>();
    if (!program->Build("surface", shaders::kMeshVertex, fragment.c_str(), error))
        return false;
    const GlProgram& p = *program;
    // Filled by position: the names must keep the order of the fields in Uniforms, as all are ints
    // and a swap would still compile.
    out.u = {p.Uniform("uModel"),          p.Uniform("uNormalMatrix"),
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
    // Set last, so a failed build leaves `out.gl` null, which ProgramFor() takes as not built.
    out.gl = std::move(program);
    return true;
}

// A build that fails after the largest one built is a driver fault: it is said once and its draws
// are skipped rather than drawn with the wrong slots.
SurfacePass::Program* SurfacePass::ProgramFor(const Placement& placement) {
    // Both counts run from 0 to kMaxLights and a row holds kVariantSide entries, so each pair has
    // its own place: 3 lights with 1 shadowed is entry 1 of row 3.
    Program& p = programs_[size_t(placement.slots.count * kVariantSide + placement.shadowedCount)];
    if (!p.gl && !p.failed) {
        std::string error;
        if (!Build(placement.slots.count, placement.shadowedCount, p, error)) {
            Log::Error("A surface shader variant does not build: " + error);
            p.failed = true;
        }
    }
    return p.gl ? &p : nullptr;
}

void SurfacePass::BeginCamera(const FrameDesc& frame, const CameraItem& camera, const ShadowAtlas& shadows) {
    viewProjection_ = camera.projection * camera.view;
    cameraPosition_ = camera.position;
    environment_ = frame.environment;
    shadowTexel_ = shadows.Texel();
    // Makes the number stored in each program out of date, so its view uniforms are sent again
    // when it is next used. Counting before the first draw also keeps it apart from the 0 a new
    // program starts with.
    ++camera_;
    Frustum frustum = FrustumFrom(viewProjection_);
    opaque_.clear();
    blended_.clear();
    // Indexed by draw, not by list position. Entries of culled draws may hold old values, but the
    // sorts read only indices that were pushed.
    distances_.resize(frame.draws.size());
    for (size_t i = 0; i < frame.draws.size(); ++i) {
        const DrawItem& d = frame.draws[i];
        if (!(d.layerBit & camera.cullingMask) || !SphereInFrustum(frustum, d.centre, d.radius))
            continue;
        // Measured to the near side of the bounding sphere: a centre 10 away with radius 3 gives
        // 7, and a camera inside the sphere gives a negative value.
        distances_[i] = glm::length(d.centre - camera.position) - d.radius;
        (d.surface.blend == BlendMode::Opaque ? opaque_ : blended_).push_back(uint32_t(i));
    }
    std::sort(opaque_.begin(), opaque_.end(),
              [&](uint32_t a, uint32_t b) { return distances_[a] < distances_[b]; });
    // Farthest first, as blending mixes each surface with what is already drawn behind it.
    std::sort(blended_.begin(), blended_.end(),
              [&](uint32_t a, uint32_t b) { return distances_[a] > distances_[b]; });
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows.Texture());
    // Unit 0 is left active so that the texture binds in DrawList() do not replace the atlas on
    // unit 1.
    glActiveTexture(GL_TEXTURE0);
}

// glUniform calls write to the program in use, so the caller must have called Use() on this one
// first.
void SurfacePass::SendCamera(const Program& program) const {
    const Uniforms& u = program.u;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(cameraPosition_));
    const Environment& env = environment_;
    glUniform3f(u.ambientSky, env.ambient.r, env.ambient.g, env.ambient.b);
    // Light from below is what the floor sends back: a share of the ambient.
    glUniform3f(u.ambientGround, env.ambient.r * 0.45f, env.ambient.g * 0.45f, env.ambient.b * 0.45f);
    glUniform4f(u.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b, 1);
    glUniform4f(u.fogParams, float(int(env.fog)), env.fogDensity, env.fogStart, env.fogEnd);
    glUniform2f(u.shadowTexel, shadowTexel_.x, shadowTexel_.y);
}

int SurfacePass::DrawOpaque(const FrameDesc& frame, TextureCache& textures, const ShadowAtlas& shadows,
                            const MeshLibrary& meshes) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    SetBlend(BlendMode::Opaque);
    // Both passes count: ten opaque draws give 20 calls when all their shader variants build.
    int calls = DrawDepth(frame, meshes);
    // Only the nearest surface at each pixel passes, so each pixel is shaded once. Where two
    // surfaces lie at the same depth the one drawn last wins, so the list is drawn from its far
    // end: the nearer of two touching surfaces wins, as it did when the depth pass was the
    // shading pass.
    glDepthFunc(GL_LEQUAL);
    // The depth is final by now. The shading pass must give each mesh the same depth as the depth
    // pass did, since a result even slightly farther is rejected.
    glDepthMask(GL_FALSE);
    calls += DrawList(opaque_, frame, textures, shadows, meshes, true);
    // glClear obeys the depth mask, so leaving it off would stop a later depth clear from working.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    return calls;
}

int SurfacePass::DrawDepth(const FrameDesc& frame, const MeshLibrary& meshes) {
    if (opaque_.empty())
        return 0;
    depth_.Use();
    inUse_ = nullptr;
    meshes.Bind();
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    bool culling = true;
    for (uint32_t i : opaque_) {
        const DrawItem& d = frame.draws[i];
        // Equal means the state is wrong for this draw: culling on for a double-sided surface, or
        // off for a single-sided one.
        if (culling == d.surface.doubleSided) {
            culling = !d.surface.doubleSided;
            culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(d.model));
        meshes.Draw(d.mesh);
    }
    // DrawList() takes culling to be on when it starts.
    if (!culling)
        glEnable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return int(opaque_.size());
}

int SurfacePass::DrawBlended(const FrameDesc& frame, TextureCache& textures, const ShadowAtlas& shadows,
                             const MeshLibrary& meshes) {
    glEnable(GL_DEPTH_TEST);
    // Opaque surfaces still hide blended ones, but blended ones write no depth and so do not cut
    // each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    int calls = DrawList(blended_, frame, textures, shadows, meshes, false);
    glDepthMask(GL_TRUE);
    SetBlend(BlendMode::Opaque);
    return calls;
}

int SurfacePass::DrawList(const std::vector<uint32_t>& list, const FrameDesc& frame, TextureCache& textures,
                          const ShadowAtlas& shadows, const MeshLibrary& meshes, bool fromTheEnd) {
    if (list.empty())
        return 0;
    meshes.Bind();
    inUse_ = nullptr;
    int calls = 0;
    // Both passes begin culling back faces; only a change of sidedness touches the state.
    bool culling = true;
    for (size_t k = 0; k < list.size(); ++k) {
        const DrawItem& d = frame.draws[list[fromTheEnd ? list.size() - 1 - k : k]];
        const SurfaceParams& s = d.surface;
        const Placement placement =
            Place(frame, SelectLights(frame.lights, d.centre, d.radius, limits_.lights), shadows);
        Program* program = ProgramFor(placement);
        if (!program)
            continue;
        if (program != inUse_) {
            program->gl->Use();
            inUse_ = program;
        }
        if (program->camera != camera_) {
            SendCamera(*program);
            program->camera = camera_;
            // A placement holds indices into the frame's lights. A new camera may come with a new
            // frame, where the same indices can mean moved lights or other atlas tiles, so an
            // equal placement no longer proves the uniforms are current.
            program->lightsSent = false;
        }
        if (!program->lightsSent || !(program->sent == placement))
            SendLights(frame, *program, placement, shadows);
        if (s.blend != BlendMode::Opaque)
            SetBlend(s.blend);
        if (culling == s.doubleSided) {
            culling = !s.doubleSided;
            culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        const Uniforms& u = program->u;
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1) it halves a normal's x, where the model matrix would double it.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform3fv(u.objectScale, 1, glm::value_ptr(d.scale));
        glUniform3f(u.tiling, s.tiling.x, s.tiling.y, s.uvInMetres ? 1.0f : 0.0f);
        glUniform4f(u.color, s.color.r, s.color.g, s.color.b, s.color.a);
        glUniform3fv(u.emission, 1, glm::value_ptr(s.emission));
        glUniform2f(u.specular, s.specular, s.glossiness);
        glBindTexture(GL_TEXTURE_2D, textures.Get(s.texture));
        meshes.Draw(d.mesh);
        ++calls;
    }
    if (!culling)
        glEnable(GL_CULL_FACE);
    return calls;
}

// Shadowed lights take the first slots (those that look shadows up), as many as the profile
// shadows; the rest fill what is left, shadowed lights beyond those slots still lighting without
// their shadow.
SurfacePass::Placement SurfacePass::Place(const FrameDesc& frame, const LightSet& set,
                                          const ShadowAtlas& shadows) const {
    auto hasShadow = [&](size_t index) {
        return shadows.Slot(index).tile.z > 0 && frame.lights[index].kind != LightKind::Directional;
    };
    Placement placement;
    LightSet& slots = placement.slots;
    for (int k = 0; k < set.count && slots.count < limits_.shadowed; ++k)
        if (hasShadow(set.index[size_t(k)]))
            slots.index[size_t(slots.count++)] = set.index[size_t(k)];
    placement.shadowedCount = slots.count;
    int shadowedSeen = 0;
    for (int k = 0; k < set.count && slots.count < limits_.lights; ++k) {
        const size_t index = set.index[size_t(k)];
        // Both loops walk the set in the same order, so the first shadowedCount shadowed lights
        // met here are the ones already placed. Take the set {5, 2, 7, 3} where all but 5 have
        // shadows, with two shadow slots and four lights: the first loop places 2 and 7, this one
        // adds 5, skips 2 and 7 and adds 3, giving {2, 7, 5, 3}.
        if (hasShadow(index) && shadowedSeen++ < placement.shadowedCount)
            continue;
        slots.index[size_t(slots.count++)] = uint16_t(index);
    }
    return placement;
}

void SurfacePass::SendLights(const FrameDesc& frame, Program& program, const Placement& placement,
                             const ShadowAtlas& shadows) const {
    Vec4 positionRange[kMaxLights], color[kMaxLights], direction[kMaxLights], spot[kMaxLights],
        tile[kMaxLights];
    const int slots = placement.slots.count;
    for (int k = 0; k < slots; ++k) {
        const size_t index = placement.slots.index[size_t(k)];
        const LightItem& l = frame.lights[index];
        positionRange[k] = Vec4(l.position, l.kind == LightKind::Directional ? 0.0f : l.range);
        color[k] = Vec4(l.color, 1);
        direction[k] = Vec4(glm::normalize(l.direction), 0);
        // Point and directional lights use a cone that lets every direction through.
        spot[k] = Vec4(-2, 1, 0, 0);
        if (l.kind == LightKind::Spot) {
            // The cone softens over its outer fifth.
            float half = glm::radians(std::min(l.spotAngle, 179.0f) * 0.5f);
            float cosOuter = std::cos(half), cosInner = std::cos(half * 0.8f);
            // The floor keeps very narrow cones from dividing by nearly zero; the scale stops at
            // 10000.
            spot[k] = Vec4(cosOuter, 1.0f / std::max(cosInner - cosOuter, 1e-4f), 0, 0);
        }
        // Slots past shadowedCount get an empty tile even when their light has a place in the
        // atlas.
        tile[k] = k < placement.shadowedCount ? shadows.Slot(index).tile : Vec4(0);
    }
    // With no slots the arrays are unset and nothing is sent, but the placement is still recorded
    // so the next unlit draw can skip this call.
    if (slots > 0) {
        const Uniforms& u = program.u;
        glUniform4fv(u.lightPositionRange, slots, glm::value_ptr(positionRange[0]));
        glUniform4fv(u.lightColor, slots, glm::value_ptr(color[0]));
        glUniform4fv(u.lightDirection, slots, glm::value_ptr(direction[0]));
        glUniform4fv(u.lightSpot, slots, glm::value_ptr(spot[0]));
        glUniform4fv(u.lightShadow, slots, glm::value_ptr(tile[0]));
    }
    program.sent = placement;
    program.lightsSent = true;
}

}  // namespace lk::render
