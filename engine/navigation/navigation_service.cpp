/*
 * Holds the one navigation mesh in use for a world, answers queries on it, steps the agents and
 * draws the debug lines. Surfaces hand their mesh in through Publish and take it back through
 * Withdraw, while queries go through Mesh(), which bakes waiting surfaces when there is none yet.
 * Each replacement raises meshRevision_.
 */
#include <algorithm>

#include "engine/core/debug_lines.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/navigation.h"

namespace lk {

namespace {

// Lines float a little over the mesh so the floor does not hide them.
constexpr Vec3 kLift{0, 0.05f, 0};
constexpr Color kOuterEdge{0.1f, 0.7f, 1.0f, 1.0f};
constexpr Color kInnerEdge{0.1f, 0.7f, 1.0f, 0.35f};
constexpr Color kPath{1.0f, 0.8f, 0.1f, 1.0f};

}  // namespace

Navigation::Navigation(World& world) : world_(world), cacheFolder_(NavMeshCache::DefaultFolder()) {
    // Agents step first, so the lines show their paths as they stand after this frame's movement.
    world.AddPhaseHook(Phase::Navigation, [this](float dt) {
        MoveAgents(dt);
        if (DebugView())
            DrawDebugView();
    });
}

Navigation::~Navigation() = default;

NavMesh* Navigation::Mesh() {
    if (!mesh_)
        BakePendingSurfaces();
    return mesh_.get();
}

// Clears the owner, so a mesh set here is not removed when some surface withdraws.
void Navigation::SetMesh(std::shared_ptr<NavMesh> mesh) {
    mesh_ = std::move(mesh);
    meshOwner_.Reset();
    ++meshRevision_;
}

// The last surface to publish wins: if A publishes and then B, disabling A changes nothing, and
// disabling B leaves no mesh until one is published or set again. Offering the current mesh again
// keeps the revision.
void Navigation::Publish(NavMeshSurface& surface, std::shared_ptr<NavMesh> mesh) {
    if (mesh_ == mesh)
        return;
    if (NavMeshSurface* other = meshOwner_.Get(); other && other != &surface)
        Log::Warning(Format("NavMeshSurface on '{}' replaces the mesh of '{}': one surface per scene is used",
                            surface.Object().Path(), other->Object().Path()));
    mesh_ = std::move(mesh);
    meshOwner_ = &surface;
    ++meshRevision_;
}

void Navigation::Withdraw(const NavMeshSurface& surface) {
    // Compared by handle: a surface being destroyed no longer resolves through its Ref.
    if (!mesh_ || meshOwner_.GetHandle() != surface.GetHandle())
        return;
    SetMesh(nullptr);
}

// Runs only when a surface was made since the last look, so a scene without one costs nothing.
void Navigation::BakePendingSurfaces() {
    if (surfacesSeen_ == NavMeshSurface::Created())
        return;
    // Stored before the search, so a surface created during the bakes leaves the counts unequal
    // and is found next time.
    surfacesSeen_ = NavMeshSurface::Created();
    world_.FindObjectsOfType(surfaceScratch_);
    for (NavMeshSurface* surface : surfaceScratch_)
        if (surface->Enabled())
            surface->BakeIfNotYet();
}

bool Navigation::SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) {
    hit = {};
    NavMesh* mesh = Mesh();
    return mesh && mesh->SamplePosition(point, maxDistance, hit);
}

bool Navigation::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
    if (NavMesh* mesh = Mesh())
        return mesh->CalculatePath(from, to, path);
    path.Clear();
    return false;
}

bool Navigation::DebugView() const {
    const NavMeshSurface* owner = meshOwner_.Get();
    return debugView_ || (owner && owner->showDebug);
}

// An agent listed twice would step twice per frame.
void Navigation::AddAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
}

void Navigation::RemoveAgent(NavMeshAgent& agent) {
    std::erase(agents_, &agent);
}

// Step must not add or remove agents, as that would change the list under this loop.
void Navigation::MoveAgents(float dt) {
    for (NavMeshAgent* agent : agents_)
        agent->Step(dt);
}

void Navigation::DrawDebugView() {
    DebugLines& lines = world_.GetService<DebugLines>();
    // Reads mesh_ rather than Mesh(), so drawing does not start a bake.
    if (mesh_)
        for (const NavMesh::Edge& e : mesh_->Edges())
            lines.Add(e.from + kLift, e.to + kLift, e.outer ? kOuterEdge : kInnerEdge);
    for (const NavMeshAgent* agent : agents_) {
        const std::span<const Vec3> corners = agent->PathCorners();
        for (size_t i = 1; i < corners.size(); ++i)
            lines.Add(corners[i - 1] + kLift, corners[i] + kLift, kPath);
    }
}

}  // namespace lk
