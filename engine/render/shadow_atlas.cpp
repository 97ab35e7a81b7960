/*
 * Keeps distance maps for the shadowed lights nearest the viewer in one depth atlas: a row for
 * each light, a column for each of the six cube faces. Update picks the lights, matches them to
 * rows left from earlier frames and redraws the faces whose signature changed; BeginRow sets the
 * GL state once for a light and DrawFace fills one tile. Init and SetQuality come before the first
 * Update, and slots_ runs parallel to the frame's lights.
 */
#include "engine/render/shadow_atlas.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

#include "engine/render/shaders.h"
#include "engine/render/view_math.h"

namespace lk::render {

namespace {

// A caster nearer to the light than this along a face's axis is clipped and casts no shadow there.
constexpr float kShadowNear = 0.05f;

// One FNV-1a round for each byte, wrapping at 64 bits. It reads raw memory, so pass values without
// padding, whose stray bytes would change the hash.
uint64_t Mix(uint64_t h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// Two spheres overlap when their centres are closer than the sum of the radii: with range 10 and
// radius 1, an item 10.5 away counts and one at 11 does not.
bool Reaches(const LightItem& light, const DrawItem& d) {
    return glm::length(d.centre - light.position) < light.range + d.radius;
}

bool Casts(const DrawItem& d) {
    return d.castShadows && d.surface.blend == BlendMode::Opaque;
}

}  // namespace

bool ShadowAtlas::Init(std::string& error) {
    if (!program_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error))
        return false;
    uModel_ = program_.Uniform("uModel");
    uViewProjection_ = program_.Uniform("uViewProjection");
    uLight_ = program_.Uniform("uLightPositionRange");
    return true;
}

void ShadowAtlas::SetQuality(int tileSize, int maxLights) {
    if (tileSize == tileSize_ && maxLights == maxLights_)
        return;
    tileSize_ = tileSize;
    maxLights_ = maxLights;
    // Forgets all rows, so each face is drawn anew in the new layout: 512-texel tiles for 2 lights
    // make a 3072×1024 atlas.
    rows_.assign(size_t(std::max(maxLights, 0)), Row{});
    // Without shadows a 1×1 map stays bound, so the shader's shadow sampler always has a depth texture.
    atlas_.Resize(Enabled() ? tileSize * 6 : 1, Enabled() ? tileSize * maxLights : 1);
    glBindTexture(GL_TEXTURE_2D, atlas_.Depth());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With comparison on, a lookup returns 1 (lit) where the reference is no farther than the
    // stored distance, else 0, and linear filtering blends neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

Vec2 ShadowAtlas::Texel() const {
    if (!Enabled())
        return Vec2(0);
    return {1.0f / float(atlas_.Width()), 1.0f / float(atlas_.Height())};
}

// Covers the light's geometry and the casters touching the face, in draw order. The caster test
// has to stay the same as in DrawFace, or a change could go unnoticed. Light colour is left out,
// so a flickering lamp keeps its maps.
uint64_t ShadowAtlas::FaceSignature(const FrameDesc& frame, const LightItem& light, const Frustum& frustum) {
    uint64_t h = 1469598103934665603ull;
    h = Mix(h, &light.kind, sizeof light.kind);
    h = Mix(h, &light.position, sizeof light.position);
    h = Mix(h, &light.direction, sizeof light.direction);
    h = Mix(h, &light.range, sizeof light.range);
    h = Mix(h, &light.spotAngle, sizeof light.spotAngle);
    for (const DrawItem& d : frame.draws) {
        if (!Casts(d) || !Reaches(light, d) || !SphereInFrustum(frustum, d.centre, d.radius))
            continue;
        h = Mix(h, &d.mesh, sizeof d.mesh);
        h = Mix(h, &d.model, sizeof d.model);
    }
    return h;
}

int ShadowAtlas::Update(const FrameDesc& frame, Vec3 viewer, const MeshLibrary& meshes) {
    slots_.assign(frame.lights.size(), ShadowSlot{});
    facesDrawn_ = 0;
    if (!Enabled())
        return 0;
    candidates_.clear();
    for (size_t i = 0; i < frame.lights.size(); ++i)
        if (frame.lights[i].shadows && frame.lights[i].kind != LightKind::Directional)
            candidates_.push_back(uint32_t(i));
    auto distance = [&](uint32_t i) { return glm::length(frame.lights[i].position - viewer); };
    std::sort(candidates_.begin(), candidates_.end(),
              [&](uint32_t a, uint32_t b) { return distance(a) < distance(b); });
    if (candidates_.size() > rows_.size())
        candidates_.resize(rows_.size());

    // Lights keep their rows while they stay among the nearest; freed rows go to newcomers.
    for (Row& row : rows_)
        row.used = false;
    // Claims are marked before rows are handed out, so a newcomer cannot take the row of a light
    // later in the list. Testing `drawn` keeps an unused row's default id from matching.
    for (uint32_t i : candidates_)
        for (Row& row : rows_)
            if (row.drawn && row.lightId == frame.lights[i].id)
                row.used = true;
    int drawn = 0;
    for (uint32_t i : candidates_) {
        const LightItem& light = frame.lights[i];
        auto it = std::find_if(rows_.begin(), rows_.end(),
                               [&](const Row& r) { return r.used && r.lightId == light.id; });
        // A free row is certain to exist here, as there are no more candidates than rows.
        if (it == rows_.end()) {
            it = std::find_if(rows_.begin(), rows_.end(), [](const Row& r) { return !r.used; });
            *it = Row{light.id, 0, true, false};
        }
        const int row = int(it - rows_.begin());
        const Mat4 projection = Perspective(90, 1, kShadowNear, light.range);
        bool begun = false;
        for (int f = 0; f < 6; ++f) {
            const CubeFace& face = CubeFaces()[size_t(f)];
            const Mat4 viewProjection =
                projection * ViewFromBasis(face.right, face.up, face.forward, light.position);
            const Frustum frustum = FrustumFrom(viewProjection);
            const uint64_t signature = FaceSignature(frame, light, frustum);
            // `drawn` turns true only after the loop, so a newcomer gets all six faces.
            if (it->drawn && it->faces[size_t(f)] == signature)
                continue;
            if (!begun)
                BeginRow(light, meshes);
            begun = true;
            DrawFace(frame, light, viewProjection, frustum, f, row, meshes);
            it->faces[size_t(f)] = signature;
            ++facesDrawn_;
        }
        it->drawn = true;
        drawn += begun ? 1 : 0;
        float tw = 1.0f / 6.0f, th = 1.0f / float(maxLights_);
        // Points at the first face; the mesh shader steps x by the face number. Row 2 of 4 gives
        // (0, 0.5, 1/6, 0.25).
        slots_[i].tile = {0, float(row) * th, tw, th};
    }
    return drawn;
}

void ShadowAtlas::BeginRow(const LightItem& light, const MeshLibrary& meshes) {
    glBindFramebuffer(GL_FRAMEBUFFER, atlas_.Framebuffer());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // thin quads and planes must shadow from both sides
    glDisable(GL_BLEND);
    program_.Use();
    glUniform4f(uLight_, light.position.x, light.position.y, light.position.z, light.range);
    meshes.Bind();
}

void ShadowAtlas::DrawFace(const FrameDesc& frame, const LightItem& light, const Mat4& viewProjection,
                           const Frustum& frustum, int tileX, int tileY, const MeshLibrary& meshes) {
    glViewport(tileX * tileSize_, tileY * tileSize_, tileSize_, tileSize_);
    // glClear ignores the viewport but obeys the scissor, which keeps it from wiping the other
    // tiles.
    glEnable(GL_SCISSOR_TEST);
    glScissor(tileX * tileSize_, tileY * tileSize_, tileSize_, tileSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    for (const DrawItem& d : frame.draws) {
        if (!Casts(d) || !Reaches(light, d) || !SphereInFrustum(frustum, d.centre, d.radius))
            continue;
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(d.model));
        meshes.Draw(d.mesh);
    }
    // Left on, it would confine later clears and draws to this tile.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace lk::render
