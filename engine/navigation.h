#pragma once
// Navigation: a walkable mesh baked from world triangles, path queries on it, and agents that
// walk its paths. Recast/Detour stay inside engine/navigation/*.cpp.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace lk {

/// What a mesh is baked for. Lengths are world units, the slope is degrees. The bake works on
/// voxels of cellSize across and cellHeight up: the radius rounds up to whole cells, the climb
/// rounds down, and the height must span at least three cells. The mesh lies up to cellHeight
/// above the surfaces it was baked from. Bake time grows as 1/cellSize².
struct NavMeshBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.1f;
    float cellHeight = 0.1f;
};

/// Half-sizes of the box in which a point off the mesh is projected onto it: agents' positions
/// and destinations, and both ends of a path query.
inline constexpr Vec3 kNavMeshProjectionExtents{1, 2, 1};

enum class NavMeshPathStatus {
    PathComplete,  // reaches the destination
    PathPartial,   // the destination is out of reach: ends as near to it as the search got
    PathInvalid,   // no path: an end is off the mesh, or there is no mesh
};

/// The answer of a nearest-point query.
struct NavMeshHit {
    Vec3 position{0};
    float distance = 0;  // from the query point
    bool hit = false;
};

/// A path as the points where it turns, its start and end included. Owned by the caller, who
/// may reuse it: queries resize `corners`, which allocates only while its capacity grows.
struct NavMeshPath {
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void Clear();
};

/// A baked navigation mesh with its query state, made by BakeNavMesh or NavMeshCache and shared
/// by whoever holds it (a NavMeshSurface, the Navigation service). Queries are synchronous, on the
/// frame thread, and reuse scratch space sized at creation: a path query costs an A* search over
/// the polygons plus a string pull along the result, and does not allocate.
class NavMesh {
public:
    struct Impl;  // engine/navigation/nav_mesh_impl.h
    explicit NavMesh(std::unique_ptr<Impl> impl);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The nearest point of the mesh within `maxDistance` of `point`; false (hit.hit false) when
    /// none is that near.
    bool SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit);
    /// A path between two points, each projected onto the mesh within kNavMeshProjectionExtents.
    /// True for a complete or partial path; false, with status PathInvalid and no corners, when an
    /// end cannot be projected.
    bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path);

    int PolygonCount() const;
    const NavMeshBuildSettings& Settings() const;
    /// The polygons' edges as pairs of points; `outer` edges border nothing walkable.
    struct Edge {
        Vec3 from, to;
        bool outer;
    };
    std::span<const Edge> Edges() const;

    Impl& GetImpl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

/// The outcome of a bake: a mesh, or the reason there is none. `warning` reports cache trouble
/// that did not stop the mesh from being made.
struct NavMeshBakeResult {
    std::shared_ptr<NavMesh> mesh;
    std::string error;
    std::string warning;
    bool fromCache = false;
};

/// Bakes a mesh from world-space triangles. Walkable faces face up: cross(b - a, c - a).y > 0
/// for a triangle (a, b, c), which is clockwise seen from above in the engine's left-handed axes.
/// Invalid input (non-finite or huge coordinates, indices out of range, bad settings) and
/// geometry with nothing walkable give an error, never a crash. Takes tens of milliseconds for
/// a house at the default settings; call it at load, never per frame.
NavMeshBakeResult BakeNavMesh(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
                              const NavMeshBuildSettings& settings);

/// Baked meshes on disk, one file per bake input, named by a 64-bit hash of the triangles and
/// the settings. A file holds a header (magic, version, hash, size, CRC-32) and the mesh; one
/// that does not check out is ignored, baked again and overwritten. Files are written whole to
/// a temporary name and renamed, so concurrent runs never read a half-written file.
class NavMeshCache {
public:
    /// An empty folder disables the cache: every load bakes.
    explicit NavMeshCache(std::string folder = DefaultFolder());
    /// $XDG_CACHE_HOME/latchkey/navmesh, or ~/.cache/latchkey/navmesh when it is unset.
    static std::string DefaultFolder();
    const std::string& Folder() const { return folder_; }

    NavMeshBakeResult LoadOrBake(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
                                 const NavMeshBuildSettings& settings) const;
    /// The file that holds the bake of this input.
    std::string FilePath(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
                         const NavMeshBuildSettings& settings) const;

private:
    std::string folder_;
};

}  // namespace lk
