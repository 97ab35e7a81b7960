#pragma once
// Navigation: a walkable mesh baked from world triangles, path queries on it, and agents that
// walk its paths. Recast/Detour stay inside engine/navigation/*.cpp.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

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

class NavMeshAgent;
class NavMeshSurface;

/// The navigation of one world: the mesh in use, path queries on it, the agents' movement and
/// the debug view. Made on first use by world.GetService<Navigation>() and kept for the world's
/// life. In the navigation phase of each frame every enabled agent steers and moves (a string pull
/// along its corridor and a short walk on the mesh: microseconds per agent), then the debug view,
/// when on, adds the mesh's edges and the agents' paths to DebugLines. A query finding no mesh
/// first lets any enabled NavMeshSurface that has not baked yet bake, so an agent or a query in
/// an Awake works whatever the order of objects in the scene.
class Navigation : public Service {
public:
    explicit Navigation(World& world);
    ~Navigation() override;

    /// The mesh queries and agents use, or null; set by the NavMeshSurface that baked it, or by
    /// hand (tests, generated levels). Agents are placed on a new mesh at their next step.
    NavMesh* Mesh();
    void SetMesh(std::shared_ptr<NavMesh> mesh);
    /// Grows whenever the mesh in use changes.
    uint64_t MeshRevision() const { return meshRevision_; }

    /// The nearest point of the mesh within `maxDistance`; false when there is none or no mesh.
    bool SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit);
    /// A path without an agent; see NavMesh::CalculatePath. False and PathInvalid without a mesh.
    bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path);

    /// Where NavMeshSurface keeps its bakes; NavMeshCache::DefaultFolder() unless set. Empty: none.
    void SetCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }
    const std::string& CacheFolder() const { return cacheFolder_; }

    /// The debug view: the mesh's edges and every agent's path, added to DebugLines each frame.
    /// Also on while the surface that baked the mesh has showDebug set.
    void SetDebugView(bool on) { debugView_ = on; }
    bool DebugView() const;

private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void Publish(NavMeshSurface& surface, std::shared_ptr<NavMesh> mesh);
    void Withdraw(const NavMeshSurface& surface);
    void BakePendingSurfaces();
    void MoveAgents(float dt);
    void DrawDebugView();

    World& world_;
    std::shared_ptr<NavMesh> mesh_;
    Ref<NavMeshSurface> meshOwner_;
    uint64_t meshRevision_ = 0;
    uint64_t surfacesSeen_ = 0;          // NavMeshSurface::Created() at the last look for unbaked ones
    std::vector<NavMeshAgent*> agents_;  // enabled agents, in the order they were enabled
    std::vector<NavMeshSurface*> surfaceScratch_;
    std::string cacheFolder_;
    bool debugView_ = false;
};

/// Bakes the navigation mesh of its scene when the scene loads (in its Awake, or earlier when an
/// agent or a query asks first) from the static colliders on `layerMask`, through the disk cache,
/// and gives it to the Navigation service while enabled. Owned by its object; the mesh lives while
/// this surface or the service holds it. Costs nothing per frame.
class NavMeshSurface : public Behaviour {
    LK_BEHAVIOUR(NavMeshSurface)
public:
    NavMeshBuildSettings settings;  // its fields are the surface's editor fields, by their names
    int layerMask = -1;             // bit n: layer n; -1 every layer
    bool showDebug = false;         // draw the mesh and the agents' paths (Navigation::DebugView)

    NavMeshSurface();
    void Reflect(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Bakes now from the scene's static colliders; false (and the reason in the log) when no
    /// mesh came of it. A new mesh replaces the old one: agents are placed again and drop their
    /// paths.
    bool Bake();
    /// Bakes now from given triangles instead, for geometry that has no colliders.
    bool BakeFrom(std::span<const Vec3> vertices, std::span<const uint32_t> indices);
    const std::shared_ptr<NavMesh>& Mesh() const { return mesh_; }
    /// How many surfaces this process has made, so the service knows when to look for new ones.
    static uint64_t Created() { return created_; }

private:
    friend class Navigation;
    void BakeIfNotYet();
    static inline uint64_t created_ = 0;
    std::shared_ptr<NavMesh> mesh_;
    bool attempted_ = false;
    int polygonCount_ = 0;
    bool fromCache_ = false;
};

/// Walks its object along paths on the navigation mesh. Owned by its object. Enabled, it places
/// itself on the mesh (its position minus baseOffset, projected within kNavMeshProjectionExtents)
/// and in the navigation phase of each frame steers towards the next corner of its path:
/// velocity turns towards the desired velocity by at most `acceleration` per second, auto-braking
/// slows it so it stops at the stopping distance, and with updateRotation its object turns
/// towards its motion by at most `angularSpeed`. An agent that reaches its stopping distance
/// brakes, then drops its path (HasPath false, RemainingDistance 0). No avoidance between agents.
/// A switched-off agent, or one not on the mesh, ignores every operation: they return false, 0 or
/// nothing, and log nothing. Per frame: a string pull along its corridor and a short move on the
/// mesh; no allocation.
class NavMeshAgent : public Behaviour {
    LK_BEHAVIOUR(NavMeshAgent)
public:
    float speed = 3.5f;          // units per second
    float angularSpeed = 120;    // degrees per second
    float acceleration = 8;      // units per second squared, speeding up and braking
    float stoppingDistance = 0;  // the agent stops this far from its destination
    bool autoBraking = true;     // slows down to stop at the destination (else it coasts past)
    // The agent's size, for game code and views; the mesh's clearance comes from the bake.
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0;  // the object's height above the mesh
    bool updateRotation = true;

    NavMeshAgent();
    ~NavMeshAgent() override;
    void Reflect(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Computes a path at once to `target`, projected onto the mesh within
    /// kNavMeshProjectionExtents; false when the target cannot be projected (the old path stays).
    /// True for a partial path too: the agent walks as near as it can.
    bool SetDestination(Vec3 target);
    /// The point the agent walks to: the last target set, projected onto the mesh.
    Vec3 Destination() const { return destination_; }
    /// Stopped, the agent brakes with its acceleration and keeps its path.
    bool IsStopped() const { return isStopped_; }
    void SetStopped(bool stopped);
    bool HasPath() const { return hasPath_; }
    /// The status of the last path computed (it stays after the path is done or reset).
    NavMeshPathStatus PathStatus() const { return pathStatus_; }
    /// Along the path's corners from the agent; 0 without a path.
    float RemainingDistance() const { return remainingDistance_; }
    Vec3 Velocity() const { return velocity_; }
    Vec3 DesiredVelocity() const { return desiredVelocity_; }
    /// The corners of the path from the agent's position to its end; empty without a path.
    std::span<const Vec3> PathCorners() const;
    /// Moves the agent to `position` projected onto the mesh, dropping its path and velocity;
    /// false when the point is off the mesh. Also places an enabled agent that was off the mesh.
    bool Warp(Vec3 position);
    /// Drops the path; the agent brakes to a stop.
    void ResetPath();
    bool IsOnNavMesh() const { return isOnNavMesh_; }
    /// A path from the agent to `target` without following it.
    bool CalculatePath(Vec3 target, NavMeshPath& path);

private:
    friend class Navigation;
    struct Steering;  // engine/navigation/agent_steering.h
    bool Sync();
    void Detach();
    bool PlanTo(Vec3 target);
    void RefreshCorners();
    void ClearPath();
    void Step(float dt);
    void Steer(float dt);
    void MoveOnMesh(Vec3 target);
    void Turn(float dt);
    void WriteTransform();

    std::unique_ptr<Steering> steering_;
    Vec3 destination_{0};
    bool isStopped_ = false;
    bool hasPath_ = false;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    float remainingDistance_ = 0;
    Vec3 velocity_{0};
    Vec3 desiredVelocity_{0};
    bool isOnNavMesh_ = false;
};

}  // namespace lk
