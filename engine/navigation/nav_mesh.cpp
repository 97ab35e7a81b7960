/*
 * Wraps one Detour mesh with its query object and answers nearest-point and path questions against
 * them. CreateNavMesh takes over a packed tile, prepares the query, sizes the scratch buffers and
 * collects the edges before a NavMesh exists. A path takes three steps: Project snaps both ends to
 * polygons, Plan finds the corridor of polygons between them, and Corners pulls that corridor into
 * a line of points. The query's search nodes and the scratch buffers are shared state, so two
 * searches on one mesh must not overlap.
 */
#include <DetourAlloc.h>

#include "engine/navigation/nav_mesh_impl.h"

namespace lk {

void NavMeshPath::Clear() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
}

// The query points into the mesh, so it goes first. Either may be null after a failed allocation,
// which Detour's free functions accept.
NavMesh::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// Extents are half the size of the search box on each axis. On a miss, onMesh keeps the caller's
// value.
dtPolyRef NavMesh::Impl::Project(Vec3 point, Vec3 extents, Vec3& onMesh) const {
    dtPolyRef ref = 0;
    Vec3 nearest = point;
    // A miss is a success with reference 0, so only the reference tells.
    query->findNearestPoly(nav::Floats(point), nav::Floats(extents), &filter, &ref, nav::Floats(nearest));
    if (ref)
        onMesh = nearest;
    return ref;
}

int NavMesh::Impl::Plan(Vec3 from, Vec3 to, std::span<dtPolyRef> polys, nav::Route& route) const {
    route.status = NavMeshPathStatus::PathInvalid;
    const dtPolyRef startRef = Project(from, kNavMeshProjectionExtents, route.start);
    const dtPolyRef endRef = Project(to, kNavMeshProjectionExtents, route.end);
    if (!startRef || !endRef)
        return 0;
    route.goal = route.end;
    int count = 0;
    const dtStatus status =
        query->findPath(startRef, endRef, nav::Floats(route.start), nav::Floats(route.end), &filter,
                        polys.data(), &count, int(polys.size()));
    if (dtStatusFailed(status) || count == 0)
        return 0;
    // Out of nodes or of corridor room also comes back as a success; only the last polygon
    // says whether the destination was reached.
    if (polys[size_t(count - 1)] == endRef) {
        route.status = NavMeshPathStatus::PathComplete;
    } else {
        // The goal moves to the point of the last polygon nearest the destination, so the corners
        // end on the corridor, while route.end still names the projected destination.
        route.status = NavMeshPathStatus::PathPartial;
        query->closestPointOnPoly(polys[size_t(count - 1)], nav::Floats(route.end), nav::Floats(route.goal),
                                  nullptr);
    }
    return count;
}

// The points include the start, and a path with more corners than `out` holds is cut short at its
// size.
int NavMesh::Impl::Corners(Vec3 start, Vec3 goal, std::span<const dtPolyRef> polys, std::span<Vec3> out,
                           unsigned char* flags) const {
    int count = 0;
    query->findStraightPath(nav::Floats(start), nav::Floats(goal), polys.data(), int(polys.size()),
                            nav::Floats(out.data()), flags, nullptr, &count, int(out.size()));
    return count;
}

void NavMesh::Impl::BuildEdges() {
    const dtNavMesh& nav = *mesh;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile->header)
            continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                continue;
            ++polygonCount;
            for (int j = 0; j < poly.vertCount; ++j) {
                // Detour stores a neighbour as its index plus one, with 0 for a border. Polygon 5
                // with neighbour 4 means polygon 3, which has already added the edge, so it is
                // skipped.
                const unsigned short neighbour = poly.neis[j];
                // A shared edge is drawn once, from the polygon with the lower index.
                if (neighbour != 0 && !(neighbour & DT_EXT_LINK) && neighbour - 1 < p)
                    continue;
                const float* a = &tile->verts[poly.verts[j] * 3];
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                edges.push_back({Vec3(a[0], a[1], a[2]), Vec3(b[0], b[1], b[2]), neighbour == 0});
            }
        }
    }
}

// Takes ownership of `tile` on success and failure alike, so callers must not free it afterwards.
std::shared_ptr<NavMesh> CreateNavMesh(unsigned char* tile, int size, const NavMeshBuildSettings& settings,
                                       std::string& error) {
    auto impl = std::make_unique<NavMesh::Impl>();
    impl->settings = settings;
    impl->mesh = dtAllocNavMesh();
    impl->query = dtAllocNavMeshQuery();
    if (!impl->mesh || !impl->query) {
        dtFree(tile);
        error = "out of memory for the navigation mesh";
        return nullptr;
    }
    // With DT_TILE_FREE_DATA the mesh frees the tile, but only once it has accepted it.
    if (dtStatusFailed(impl->mesh->init(tile, size, DT_TILE_FREE_DATA))) {
        dtFree(tile);
        error = "the navigation mesh data was rejected (wrong format or version)";
        return nullptr;
    }
    // The mesh owns the tile by now, so a failure here must not free it again; the destructor of
    // `impl` releases both.
    if (dtStatusFailed(impl->query->init(impl->mesh, nav::kMaxSearchNodes))) {
        error = "out of memory for the navigation query";
        return nullptr;
    }
    impl->data = tile;
    impl->dataSize = size;
    impl->corridorScratch.resize(nav::kMaxPathPolys);
    impl->cornerScratch.resize(nav::kMaxCorners);
    impl->BuildEdges();
    return std::make_shared<NavMesh>(std::move(impl));
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

bool NavMesh::SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) {
    hit = {};
    // Written as a negation so that NaN is turned away along with negative distances.
    if (!(maxDistance >= 0))
        return false;
    // The box search finds the nearest polygon in the cube around the point; the sphere's
    // radius is checked on the answer.
    Vec3 onMesh{0};
    if (!impl_->Project(point, Vec3(maxDistance), onMesh))
        return false;
    // With maxDistance 1, a point offset by 0.9 on both x and z lies in the cube but 1.27 away,
    // and is refused.
    const float distance = glm::distance(point, onMesh);
    if (distance > maxDistance)
        return false;
    hit = {onMesh, distance, true};
    return true;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
    nav::Route route;
    const int polys = impl_->Plan(from, to, impl_->corridorScratch, route);
    // A partial path still returns true, so callers have to read the status to know whether the
    // corners reach the destination.
    path.status = route.status;
    if (polys == 0) {
        path.corners.clear();
        return false;
    }
    const int corners =
        impl_->Corners(route.start, route.goal, std::span(impl_->corridorScratch).first(size_t(polys)),
                       impl_->cornerScratch);
    path.corners.assign(impl_->cornerScratch.begin(), impl_->cornerScratch.begin() + corners);
    return true;
}

int NavMesh::PolygonCount() const {
    return impl_->polygonCount;
}
const NavMeshBuildSettings& NavMesh::Settings() const {
    return impl_->settings;
}
std::span<const NavMesh::Edge> NavMesh::Edges() const {
    return impl_->edges;
}

}  // namespace lk
