#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/navigation/agent_steering.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(NavMeshAgent)

namespace {

// The object moved by more than this since the agent last placed it was moved by someone else.
constexpr float kMovedTolerance = 1e-3f;
// Speeds below this are a standstill (the last bit of braking).
constexpr float kStandstill = 1e-4f;

// Corners this near the agent are where it stands, not where it goes.
constexpr float kReached = 1e-4f;

float Length(std::span<const Vec3> corners) {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

// Moves `v` towards `target` by at most `maxChange`.
Vec3 Approach(Vec3 v, Vec3 target, float maxChange) {
    const Vec3 change = target - v;
    const float length = glm::length(change);
    return length <= maxChange ? target : v + change * (maxChange / length);
}

}  // namespace

NavMeshAgent::NavMeshAgent() : steering_(std::make_unique<Steering>()) {}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::Reflect(FieldVisitor& v) {
    v.Editor("speed", speed);
    v.Editor("angularSpeed", angularSpeed);
    v.Editor("acceleration", acceleration);
    v.Editor("stoppingDistance", stoppingDistance);
    v.Editor("autoBraking", autoBraking);
    v.Editor("radius", radius);
    v.Editor("height", height);
    v.Editor("baseOffset", baseOffset);
    v.Editor("updateRotation", updateRotation);
    v.State("isStopped", isStopped_);
    v.State("destination", destination_);
    v.State("hasPath", hasPath_);
    v.State("pathStatus", pathStatus_);
    v.State("remainingDistance", remainingDistance_);
    v.State("velocity", velocity_);
    v.State("desiredVelocity", desiredVelocity_);
    v.State("isOnNavMesh", isOnNavMesh_);
}

void NavMeshAgent::OnEnable() {
    GetWorld().GetService<Navigation>().AddAgent(*this);
    Sync();
}

void NavMeshAgent::OnDisable() {
    if (Navigation* nav = GetWorld().FindService<Navigation>())
        nav->RemoveAgent(*this);
    Detach();
}

// --- placement ---------------------------------------------------------------------------------

bool NavMeshAgent::Sync() {
    if (!IsActiveAndEnabled())
        return false;
    Navigation& nav = GetWorld().GetService<Navigation>();
    NavMesh* mesh = nav.Mesh();
    if (!mesh) {
        Detach();
        return false;
    }
    Steering& s = *steering_;
    const Vec3 at = Object().Position();
    const bool placed = isOnNavMesh_ && s.revision == nav.MeshRevision();
    if (placed && glm::distance(at, s.written) <= kMovedTolerance)
        return true;
    // A new mesh, a first placement, or a move by someone else: find the agent's polygon again.
    Vec3 onMesh{0};
    const dtPolyRef ref = mesh->GetImpl().Project(at - kUp * baseOffset, kNavMeshProjectionExtents, onMesh);
    if (!ref) {
        Detach();
        return false;
    }
    s.mesh = mesh;
    s.revision = nav.MeshRevision();
    s.position = onMesh;
    s.corridor[0] = ref;
    s.corridorCount = 1;
    isOnNavMesh_ = true;
    // Moved on the same mesh, the agent keeps its destination; on a new mesh the old path means nothing.
    if (!(placed && hasPath_ && PlanTo(destination_)))
        ClearPath();
    WriteTransform();
    return true;
}

void NavMeshAgent::Detach() {
    ClearPath();
    isOnNavMesh_ = false;
    velocity_ = desiredVelocity_ = Vec3(0);
    steering_->revision = 0;
    steering_->mesh = nullptr;
}

void NavMeshAgent::WriteTransform() {
    Steering& s = *steering_;
    const Vec3 position = s.position + kUp * baseOffset;
    if (glm::distance(Object().Position(), position) > 0)
        Object().SetPosition(position);
    s.written = Object().Position();
}

// --- paths -------------------------------------------------------------------------------------

bool NavMeshAgent::PlanTo(Vec3 target) {
    Steering& s = *steering_;
    nav::Route route;
    const int count = s.mesh->GetImpl().Plan(s.position, target, s.corridor, route);
    if (count == 0)
        return false;
    s.corridorCount = count;
    s.goal = route.goal;
    s.arrived = false;
    destination_ = route.end;
    pathStatus_ = route.status;
    hasPath_ = true;
    RefreshCorners();
    return true;
}

void NavMeshAgent::RefreshCorners() {
    Steering& s = *steering_;
    s.cornerCount =
        s.mesh->GetImpl().Corners(s.position, s.goal, s.Corridor(), s.corners, s.cornerFlags.data());
    if (s.cornerCount == 0) {
        ClearPath();
        return;
    }
    remainingDistance_ = Length(PathCorners());
}

void NavMeshAgent::ClearPath() {
    Steering& s = *steering_;
    hasPath_ = false;
    remainingDistance_ = 0;
    s.cornerCount = 0;
    s.arrived = false;
    if (s.corridorCount > 1)
        s.corridorCount = 1;
}

std::span<const Vec3> NavMeshAgent::PathCorners() const {
    return std::span(steering_->corners).first(size_t(hasPath_ ? steering_->cornerCount : 0));
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    return Sync() && PlanTo(target);
}

void NavMeshAgent::SetStopped(bool stopped) {
    if (Sync())
        isStopped_ = stopped;
}

void NavMeshAgent::ResetPath() {
    if (Sync())
        ClearPath();
}

bool NavMeshAgent::CalculatePath(Vec3 target, NavMeshPath& path) {
    if (!Sync()) {
        path.Clear();
        return false;
    }
    return steering_->mesh->CalculatePath(steering_->position, target, path);
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (!IsActiveAndEnabled())
        return false;
    Navigation& nav = GetWorld().GetService<Navigation>();
    NavMesh* mesh = nav.Mesh();
    Vec3 onMesh{0};
    const dtPolyRef ref = mesh ? mesh->GetImpl().Project(position, kNavMeshProjectionExtents, onMesh) : 0;
    if (!ref)
        return false;
    Steering& s = *steering_;
    ClearPath();
    s.mesh = mesh;
    s.revision = nav.MeshRevision();
    s.position = onMesh;
    s.corridor[0] = ref;
    s.corridorCount = 1;
    velocity_ = desiredVelocity_ = Vec3(0);
    isOnNavMesh_ = true;
    WriteTransform();
    return true;
}

// --- the navigation phase ----------------------------------------------------------------------

void NavMeshAgent::Step(float dt) {
    if (!Sync() || dt <= 0)
        return;
    Steer(dt);
    if (updateRotation)
        Turn(dt);
    WriteTransform();
}

void NavMeshAgent::Steer(float dt) {
    Steering& s = *steering_;
    desiredVelocity_ = Vec3(0);
    const float stopAt = std::max(stoppingDistance, 0.0f), accel = std::max(acceleration, 0.0f);
    Vec3 towards{0};    // unit direction to the next corner
    float toStop = -1;  // distance left to the stopping point, on the last leg only
    bool arriving = false;
    if (hasPath_ && !isStopped_ && !s.arrived) {
        int next = 1;
        while (next < s.cornerCount && glm::distance(s.corners[size_t(next)], s.position) <= kReached)
            ++next;
        if (next == s.cornerCount || remainingDistance_ <= stopAt) {
            arriving = true;
        } else {
            towards = glm::normalize(s.corners[size_t(next)] - s.position);
            float want = std::max(speed, 0.0f);
            // Braking at `acceleration` from speed v takes v²/2a: keep that within reach.
            if (autoBraking)
                want = std::min(want, std::sqrt(2 * accel * (remainingDistance_ - stopAt)));
            desiredVelocity_ = towards * want;
            if (s.cornerFlags[size_t(next)] & DT_STRAIGHTPATH_END)
                toStop = remainingDistance_ - stopAt;
        }
    }
    velocity_ = Approach(velocity_, desiredVelocity_, accel * dt);
    if (glm::length(velocity_) < kStandstill)
        velocity_ = Vec3(0);

    Vec3 target = s.position + velocity_ * dt;
    // The last step lands on the stopping point instead of passing it, so there is no endless
    // approach and no turning back.
    if (toStop >= 0 && glm::length(velocity_) * dt >= toStop - kReached) {
        target = s.position + towards * toStop;
        arriving = true;
    }
    if (arriving) {
        s.arrived = true;
        // A braking agent stops on the point; one that does not brake coasts on past it.
        if (autoBraking)
            velocity_ = Vec3(0);
    }
    if (target != s.position)
        MoveOnMesh(target);
    // The corners and the remaining distance are those of where the agent ends the frame.
    if (s.arrived && velocity_ == Vec3(0))
        ClearPath();
    else if (hasPath_)
        RefreshCorners();
}

void NavMeshAgent::MoveOnMesh(Vec3 target) {
    Steering& s = *steering_;
    const NavMesh::Impl& mesh = s.mesh->GetImpl();
    Vec3 result = s.position;
    int visited = 0;
    mesh.query->moveAlongSurface(s.corridor[0], nav::Floats(s.position), nav::Floats(target), &mesh.filter,
                                 nav::Floats(result), s.visited.data(), &visited, nav::kMaxVisited);
    if (visited == 0)
        return;
    const auto walked = std::span(s.visited).first(size_t(visited));
    if (hasPath_) {
        s.corridorCount = nav::AdvanceCorridor(s.corridor, s.corridorCount, walked);
    } else {
        s.corridor[0] = walked.back();
        s.corridorCount = 1;
    }
    // The move keeps to the polygons' plane; the height comes from the detail mesh.
    float height = result.y;
    if (dtStatusSucceed(mesh.query->getPolyHeight(s.corridor[0], nav::Floats(result), &height)))
        result.y = height;
    s.position = result;
}

void NavMeshAgent::Turn(float dt) {
    const Vec2 flat(velocity_.x, velocity_.z);
    if (glm::length(flat) < kStandstill)
        return;
    const Vec3 forward = Object().Forward();
    const float current = glm::degrees(std::atan2(forward.x, forward.z));
    const float wanted = glm::degrees(std::atan2(flat.x, flat.y));
    const float most = std::max(angularSpeed, 0.0f) * dt;
    const float turn = std::clamp(std::remainder(wanted - current, 360.0f), -most, most);
    if (turn != 0)
        Object().SetRotation(glm::angleAxis(glm::radians(turn), kUp) * Object().Rotation());
}

}  // namespace lk
