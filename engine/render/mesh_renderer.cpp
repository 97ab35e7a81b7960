/*
 * Links an object to one of the primitive meshes, a material and a render layer, and lists it in
 * the world's RenderRegistry while enabled. The mesh is held twice, as an index and as a name, and
 * the two must change together.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/primitive_meshes.h"
#include "engine/render.h"
#include "engine/render/render_registry.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(MeshRenderer)

void MeshRenderer::Reflect(FieldVisitor& v) {
    v.Editor("mesh", Choice(meshIndex_, kPrimitiveMeshNames));
    v.Editor("castShadows", castShadows);
    material_.Reflect(v);
    v.State("renderLayer", renderLayer_);
}

// Reflect exposes just the index, so the name is derived from it here.
void MeshRenderer::Awake() {
    mesh_ = kPrimitiveMeshNames[size_t(meshIndex_)];
}

void MeshRenderer::OnEnable() {
    render::RenderRegistry::Add(GetWorld().GetService<render::RenderRegistry>().renderers, this);
}

void MeshRenderer::OnDisable() {
    render::RenderRegistry::Remove(GetWorld().GetService<render::RenderRegistry>().renderers, this);
}

void MeshRenderer::SetRenderLayer(int layer) {
    // kObjectLayer is accepted besides 0 to 31. A refused layer leaves the old one in place.
    if (layer != kObjectLayer && (layer < 0 || layer >= 32)) {
        Log::Error(Format("SetRenderLayer({0}) on '{1}': a layer is 0..31 (a name not in the project?)",
                          layer, Object().Name()));
        return;
    }
    renderLayer_ = layer;
}

bool MeshRenderer::SetMesh(std::string_view name) {
    auto it = std::find(std::begin(kPrimitiveMeshNames), std::end(kPrimitiveMeshNames), name);
    if (it == std::end(kPrimitiveMeshNames))
        return false;
    meshIndex_ = int(it - std::begin(kPrimitiveMeshNames));
    mesh_ = *it;
    return true;
}

void MeshRenderer::GetBounds(Vec3& centre, float& radius) const {
    Mat4 m = Object().LocalToWorld();
    centre = Vec3(m[3]);
    // The largest axis scale keeps the sphere big enough under uneven scaling: radius 0.5 at scale
    // (1, 3, 2) gives 1.5.
    float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    radius = PrimitiveBoundingRadius(PrimitiveMesh(meshIndex_)) * scale;
}

}  // namespace lk
