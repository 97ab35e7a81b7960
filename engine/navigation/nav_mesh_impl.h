#pragma once
// The Detour side of a NavMesh, shared by the mesh's own queries and the agents' steering.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/navigation.h"

namespace lk {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "Detour reads arrays of Vec3 as arrays of floats");
static_assert(sizeof(dtPolyRef) == 4, "librecast is built with 32-bit polygon references");

namespace nav {

/// Longest polygon corridor a path keeps; longer searches come back partial.
inline constexpr int kMaxPathPolys = 256;
/// A straight path has at most one corner per corridor polygon, plus its end.
inline constexpr int kMaxCorners = kMaxPathPolys + 1;
/// Nodes of the A* search, the demo's size: enough for a corridor of kMaxPathPolys.
inline constexpr int kMaxSearchNodes = 2048;

inline float* Floats(Vec3& v) {
    return &v.x;
}
inline const float* Floats(const Vec3& v) {
    return &v.x;
}
inline float* Floats(Vec3* v) {
    return &v->x;
}

/// Where a path search began and ended: `end` is the destination projected onto the mesh and
/// `goal` the point the corners run to (`end`, or the last polygon's point nearest to it for a
/// partial path).
struct Route {
    Vec3 start{0};
    Vec3 end{0};
    Vec3 goal{0};
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

}  // namespace nav

struct NavMesh::Impl {
    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;

    /// The nearest polygon within `extents` of `point`, 0 when there is none; `onMesh` is the
    /// point moved onto it.
    dtPolyRef Project(Vec3 point, Vec3 extents, Vec3& onMesh) const;
    /// Searches a corridor from `from` to `to`; both are projected with kNavMeshProjectionExtents.
    /// Writes the corridor into `polys` and returns its length (0 for an invalid route).
    int Plan(Vec3 from, Vec3 to, std::span<dtPolyRef> polys, nav::Route& route) const;
    /// The corners from `start` to `goal` along a corridor; returns how many were written.
    int Corners(Vec3 start, Vec3 goal, std::span<const dtPolyRef> polys, std::span<Vec3> out,
                unsigned char* flags = nullptr) const;
    void BuildEdges();

    NavMeshBuildSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    const unsigned char* data = nullptr;  // the tile, owned by `mesh`
    int dataSize = 0;
    int polygonCount = 0;
    // Room for path queries without an agent.
    std::vector<dtPolyRef> corridorScratch;  // kMaxPathPolys
    std::vector<Vec3> cornerScratch;         // kMaxCorners
    std::vector<NavMesh::Edge> edges;
};

/// Makes a mesh from one Detour tile allocated with dtAlloc, taking ownership of it (also when
/// it fails). Null with `error` set when Detour rejects the tile.
std::shared_ptr<NavMesh> CreateNavMesh(unsigned char* tile, int size, const NavMeshBuildSettings& settings,
                                       std::string& error);

}  // namespace lk
