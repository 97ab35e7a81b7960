/*
 * Turns triangles into a navigation mesh through the cache and offers it to the world's Navigation
 * service. The mesh stays in mesh_ while the surface is switched off, so OnEnable can publish it
 * again without a second bake and OnDisable only withdraws it.
 */
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/navigation.h"
#include "engine/physics.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(NavMeshSurface)

NavMeshSurface::NavMeshSurface() {
    // Navigation compares this running count with the one it last saw to notice new surfaces.
    ++created_;
}

void NavMeshSurface::Reflect(FieldVisitor& v) {
    v.Editor("agentRadius", settings.agentRadius);
    v.Editor("agentHeight", settings.agentHeight);
    v.Editor("agentMaxClimb", settings.agentMaxClimb);
    v.Editor("agentMaxSlope", settings.agentMaxSlope);
    v.Editor("cellSize", settings.cellSize);
    v.Editor("cellHeight", settings.cellHeight);
    v.Editor("layerMask", LayerMaskOf(layerMask));
    v.Editor("showDebug", showDebug);
    v.State("polygonCount", polygonCount_);
    v.State("fromCache", fromCache_);
}

void NavMeshSurface::Awake() {
    BakeIfNotYet();
}

void NavMeshSurface::OnEnable() {
    if (mesh_)
        GetWorld().GetService<Navigation>().Publish(*this, mesh_);
}

void NavMeshSurface::OnDisable() {
    if (Navigation* nav = GetWorld().FindService<Navigation>())
        nav->Withdraw(*this);
}

void NavMeshSurface::BakeIfNotYet() {
    if (!attempted_)
        Bake();
}

bool NavMeshSurface::Bake() {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    CollectStaticTriangles(GetWorld(), static_cast<LayerMask>(layerMask), vertices, indices);
    return BakeFrom(vertices, indices);
}

bool NavMeshSurface::BakeFrom(std::span<const Vec3> vertices, std::span<const uint32_t> indices) {
    // Set before the outcome is known, so BakeIfNotYet does not repeat a failed bake; a direct
    // call to BakeFrom still tries again.
    attempted_ = true;
    Navigation& nav = GetWorld().GetService<Navigation>();
    const NavMeshBakeResult result = NavMeshCache(nav.CacheFolder()).LoadOrBake(vertices, indices, settings);
    const std::string where = Object().Path();
    if (!result.warning.empty())
        Log::Warning(Format("NavMeshSurface on '{}': {}", where, result.warning));
    // A failure returns before any member below changes, so a mesh from an earlier bake stays in
    // use.
    if (!result.mesh) {
        Log::Error(Format("NavMeshSurface on '{}': no navigation mesh: {}", where, result.error));
        return false;
    }
    mesh_ = result.mesh;
    polygonCount_ = mesh_->PolygonCount();
    fromCache_ = result.fromCache;
    Log::Info(Format("NavMeshSurface on '{}': {} polygons {}", where, polygonCount_,
                     fromCache_ ? "from the cache" : "baked"));
    // A surface that is switched off keeps its mesh unpublished until OnEnable.
    if (IsActiveAndEnabled())
        nav.Publish(*this, mesh_);
    return true;
}

}  // namespace lk
