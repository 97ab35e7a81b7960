/*
 * Copies what the world wants drawn into a FrameDesc, so that the renderer can work from plain
 * data. Build empties the frame and then runs one step per kind of content, most of them walking a
 * list in the RenderRegistry and turning components into items. Two things outlast a call:
 * cameras_, kept only for its storage, and the world's debug lines, which are used up. A second
 * Build in the same frame would therefore find no lines.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>

#include "engine/render/particle_presets.h"
#include "engine/render/render_registry.h"

namespace lk::render {

namespace {

Vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

// Puts the index in the upper half and the generation in the lower: index 3, generation 2 gives
// 0x0000000300000002. A new light that reuses an index under another generation gets a different
// id and does not inherit the old one's cached shadow map.
uint64_t StableId(Handle h) {
    return (uint64_t(h.index) << 32) | h.generation;
}

SurfaceParams Surface(const Material& m) {
    SurfaceParams s;
    s.color = m.MainColor();
    // A material that is not emissive gives black, whatever emission colour it still stores.
    s.emission = m.IsEmissive() ? Rgb(m.EmissionColor()) : Vec3(0);
    s.glossiness = m.Glossiness();
    s.specular = m.Specular();
    // A plain pointer that does not keep the texture alive; it must stay valid until the frame has
    // been rendered.
    s.texture = m.MainTexture().get();
    s.tiling = m.Tiling();
    s.uvInMetres = m.UvInMetres();
    s.blend = m.IsTransparent() ? BlendMode::Alpha : BlendMode::Opaque;
    s.doubleSided = m.IsDoubleSided();
    return s;
}

}  // namespace

// Clear empties only the vectors. The environment and post settings need no reset, because the
// last two steps replace them whole.
void FrameBuilder::Build(World& world, FrameDesc& frame) {
    frame.Clear();
    AddCameras(world, frame);
    AddDraws(world, frame);
    AddLights(world, frame);
    AddParticles(world, frame);
    AddLines(world, frame);
    SetEnvironment(world, frame);
    SetPost(world, frame);
}

void FrameBuilder::AddCameras(World& world, FrameDesc& frame) {
    const RenderRegistry& registry = world.GetService<RenderRegistry>();
    // Sorts a copy, so the registry keeps its own order. Depths 1, 0, 1 come out as 0, 1, 1, and
    // the strict comparison below leaves the two equal cameras in their original order.
    cameras_.assign(registry.cameras.begin(), registry.cameras.end());
    // Insertion keeps cameras of equal depth in enabling order and, unlike stable_sort, never allocates.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    const Camera* main = Camera::Main(world);
    for (const Camera* c : cameras_) {
        CameraItem item;
        item.view = c->ViewMatrix();
        item.projection = c->ProjectionMatrix();
        item.position = c->Object().Position();
        item.nearClip = c->nearClipPlane;
        item.farClip = c->farClipPlane;
        item.cullingMask = c->CullingMask();
        // Any flag other than SolidColor keeps the colour drawn by earlier cameras.
        item.clearColor = c->ClearFlags() == CameraClearFlags::SolidColor;
        item.background = c->backgroundColor;
        item.isMain = c == main;
        frame.cameras.push_back(item);
    }
}

void FrameBuilder::AddDraws(World& world, FrameDesc& frame) {
    for (const MeshRenderer* r : world.GetService<RenderRegistry>().renderers) {
        const SceneObject& o = r->Object();
        DrawItem d;
        // A plain cast: MeshIndex must use the same numbering as PrimitiveMesh.
        d.mesh = PrimitiveMesh(r->MeshIndex());
        d.model = o.LocalToWorld();
        // The first three columns are the object's axes in world space, so their lengths are its
        // scale: a column of (0, 2, 0) gives 2. Rotation does not change them, and the sign of a
        // mirrored axis is lost.
        d.scale = {glm::length(Vec3(d.model[0])), glm::length(Vec3(d.model[1])),
                   glm::length(Vec3(d.model[2]))};
        r->GetBounds(d.centre, d.radius);
        // Layer 3 becomes bit 8, ready to be tested against a camera's culling mask.
        d.layerBit = LayerMask(1) << r->RenderLayer();
        d.castShadows = r->castShadows;
        d.surface = Surface(r->GetMaterial());
        frame.draws.push_back(d);
    }
}

void FrameBuilder::AddLights(World& world, FrameDesc& frame) {
    for (const Light* l : world.GetService<RenderRegistry>().lights) {
        // A light with no strength is left out altogether, so it takes no place among the lights
        // in the frame.
        if (l->intensity <= 0)
            continue;
        Mat4 m = l->Object().LocalToWorld();
        LightItem item;
        item.kind = LightKind(l->Type());
        item.position = Vec3(m[3]);
        // Column 2 is the light's forward axis, normalised because the object's scale stretches
        // it.
        item.direction = glm::normalize(Vec3(m[2]));
        item.color = Rgb(l->color) * l->intensity;
        // The floor keeps a zero or negative range from reaching the GPU passes.
        item.range = std::max(l->range, 0.01f);
        item.spotAngle = l->spotAngle;
        item.shadows = l->shadows;
        item.id = StableId(l->GetHandle());
        frame.lights.push_back(item);
    }
}

void FrameBuilder::AddParticles(World& world, FrameDesc& frame) {
    const auto& emitters = world.GetService<RenderRegistry>().emitters;
    // Room for every emitter at its fullest, so a count that rises later never reallocates.
    size_t most = 0;
    // Idle emitters are counted as well, since they may fill up in a later frame.
    for (const ParticleEmitter* e : emitters)
        most += size_t(PresetData(e->Preset()).maxParticles);
    frame.particles.reserve(most);
    for (const ParticleEmitter* e : emitters) {
        if (e->Particles().empty())
            continue;
        const ParticlePresetData& p = PresetData(e->Preset());
        ParticleBatch batch;
        batch.blend = p.blend;
        batch.look = p.look;
        batch.layerBit = LayerMask(1) << e->Object().Layer();
        // Must be read before this emitter's particles are added. Two emitters with 10 and 5
        // particles give the ranges (0, 10) and (10, 5).
        batch.first = uint32_t(frame.particles.size());
        batch.count = uint32_t(e->Particles().size());
        for (const ParticleEmitter::Particle& q : e->Particles()) {
            // Runs from 0 at birth to 1 at the end of life and blends both size and colour. With
            // sizes 1 to 3, an age of 0.5 and a lifetime of 2, t is 0.25 and the preset size 1.5,
            // which is then multiplied by the particle's own.
            float t = q.age / q.lifetime;
            Vec4 start(p.colorStart.r, p.colorStart.g, p.colorStart.b, p.colorStart.a);
            Vec4 end(p.colorEnd.r, p.colorEnd.g, p.colorEnd.b, p.colorEnd.a);
            Vec4 tint(e->tint.r, e->tint.g, e->tint.b, e->tint.a);
            float size = (p.sizeStart + (p.sizeEnd - p.sizeStart) * t) * q.size;
            frame.particles.push_back({q.position, size, glm::mix(start, end, t) * tint, q.rotation, q.seed});
        }
        frame.particleBatches.push_back(batch);
    }
}

void FrameBuilder::AddLines(World& world, FrameDesc& frame) {
    DebugLines* lines = world.FindService<DebugLines>();
    if (!lines)
        return;
    for (const DebugLines::Line& l : lines->Lines()) {
        frame.lines.push_back({l.from, l.color});
        frame.lines.push_back({l.to, l.color});
    }
    // Each line is drawn for one frame only; code that wants it to stay must add it again.
    lines->Clear();
}

void FrameBuilder::SetEnvironment(World& world, FrameDesc& frame) {
    Environment env;
    // Without a RenderSettings in the world, the defaults of Environment stand, with fog off.
    if (const RenderSettings* s = RenderSettings::Find(world)) {
        env.ambient = s->ambientLight;
        env.fog = !s->fog ? FogMode::Off : s->IsExponential() ? FogMode::Exponential : FogMode::Linear;
        env.fogColor = s->fogColor;
        env.fogDensity = s->fogDensity;
        env.fogStart = s->fogStartDistance;
        env.fogEnd = s->fogEndDistance;
    }
    frame.environment = env;
}

// Post-processing follows the main camera's own settings; without any, the image is only tone-mapped.
void FrameBuilder::SetPost(World& world, FrameDesc& frame) {
    const auto& list = world.GetService<RenderRegistry>().postProcesses;
    // The first registered PostProcess is the fallback. The main camera's own one replaces it
    // below, but only while active and enabled.
    const PostProcess* chosen = list.empty() ? nullptr : list.front();
    if (const Camera* main = Camera::Main(world))
        if (const PostProcess* own = main->GetComponent<PostProcess>(); own && own->IsActiveAndEnabled())
            chosen = own;
    PostParams post;
    // PostParams starts with a vignette of 0.25, which would darken the edges even when no
    // PostProcess exists.
    post.vignette = 0;
    if (chosen) {
        post.exposure = chosen->exposure;
        post.ambientOcclusion = chosen->ambientOcclusion;
        post.aoIntensity = chosen->aoIntensity;
        post.aoRadius = chosen->aoRadius;
        post.vignette = chosen->vignette;
    }
    frame.post = post;
}

}  // namespace lk::render
