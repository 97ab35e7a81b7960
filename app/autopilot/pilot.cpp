#include "app/autopilot/pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/player/player_movement.h"

namespace lk::autopilot {

namespace {

constexpr int kLookFinger = 1;
constexpr int kTapFinger = 2;
constexpr int kRunFinger = 3;
// A look drag starts on the right of the screen, above the run panel (the bottom 40 % of the
// right 28 %), and moves at most this far, so it never leaves the screen or sprints (fractions
// of the window).
constexpr Vec2 kLookStart{0.666f, 0.694f};
constexpr Vec2 kLongestDrag{0.31f, 0.26f};
constexpr float kCornerReached = 0.3f;
constexpr float kReplanSeconds = 2;
constexpr float kStuckSeconds = 1;
constexpr float kStuckDistance = 0.15f;
constexpr int kStuckGiveUp = 4;

// The player's capsule: 0.35 round, 1.8 tall, climbing the house's 0.25 steps. A wider mesh
// loses the narrowest way to an item (1.05 between the kitchen's lift shaft and its shelf).
// Cells of 0.05 keep the radius exact (a bake rounds it up to whole cells).
std::shared_ptr<NavMesh> BakeBodyMesh(World& world) {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    // Everything the body bumps into, the attic ladder among it: its layer's collisions (the
    // doors' panels are not among them).
    const int bodyLayer = world.Layers().NameToLayer("Player");
    const LayerMask solid = bodyLayer >= 0 ? world.Layers().CollisionMask(bodyLayer)
                                           : world.Layers().GetMask({"Default", "Obstacle"});
    CollectStaticTriangles(world, solid, vertices, indices);
    NavMeshBuildSettings body;
    body.agentRadius = 0.35f;
    body.agentHeight = 1.8f;
    body.agentMaxClimb = 0.3f;
    body.cellSize = 0.05f;
    body.cellHeight = 0.05f;
    NavMeshBakeResult baked = NavMeshCache().LoadOrBake(vertices, indices, body);
    if (!baked.mesh)
        Log::Warning("Autoplay: no walkable mesh for the body: " + baked.error);
    return baked.mesh;
}

float Horizontal(Vec3 v) {
    return std::hypot(v.x, v.z);
}

float WrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    return a < 0 ? a + 180.0f : a - 180.0f;
}

// The look angles (pitch down positive, yaw from +Z towards +X) that point along `direction`.
Vec2 AnglesOf(Vec3 direction) {
    const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
    const float pitch = -glm::degrees(std::atan2(direction.y, Horizontal(direction)));
    return {pitch, yaw};
}

}  // namespace

Pilot::Pilot(World& world, ReplayRecorder& hands, Vec2 windowSize)
    : world_(world), hands_(hands), windowSize_(windowSize), startTime_(world.GetTime().time) {
    path_.corners.reserve(64);
}

NavMesh* Pilot::BodyMesh() const {
    if (!baked_ && HasBody()) {
        baked_ = true;
        bodyMesh_ = BakeBodyMesh(world_);
    }
    return bodyMesh_.get();
}

float Pilot::Time() const {
    return float(world_.GetTime().time - startTime_);
}

// Found once and kept: the body lives as long as the game scene, and its name search would
// be the pilot's largest cost each frame.
SceneObject* Pilot::Body() const {
    if (!body_)
        if (SceneObject* body = world_.FindWithTag("Player")) {
            body_ = body;
            movement_ = body->GetComponent<PlayerMovement>();
        }
    return body_.Get();
}

PlayerMovement* Pilot::Movement() const {
    return Body() ? movement_.Get() : nullptr;
}

bool Pilot::HasBody() const {
    return Movement() && Camera::Main(world_);
}

Vec3 Pilot::Feet() const {
    const SceneObject* body = Body();
    return body ? body->Position() : Vec3(0);
}

Vec3 Pilot::Eyes() const {
    const Camera* camera = Camera::Main(world_);
    return camera ? camera->Object().Position() : Feet();
}

// Read from the camera itself: a climb leaves the body turned round, so the look's own angles
// are not the way the eyes face.
Vec2 Pilot::LookAngles() const {
    const Camera* camera = Camera::Main(world_);
    return camera ? AnglesOf(camera->Object().Forward()) : Vec2(0);
}

PilotTask Pilot::Wait(float seconds) {
    const float until = Time() + seconds;
    while (Time() < until)
        co_await clock_.NextFrame();
    co_return true;
}

PilotTask Pilot::WaitUntil(std::function<bool()> condition, float timeout) {
    const float until = Time() + timeout;
    while (!condition()) {
        if (Time() > until)
            co_return false;
        co_await clock_.NextFrame();
    }
    co_return true;
}

PilotTask Pilot::LookAt(Vec3 target, float tolerance) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        const PlayerMovement* movement = Movement();
        if (!movement)
            co_return false;
        const Vec2 wanted = AnglesOf(target - Eyes());
        const Vec2 now = LookAngles();
        const Vec2 error{wanted.x - now.x, WrapDegrees(wanted.y - now.y)};
        if (std::abs(error.x) <= tolerance && std::abs(error.y) <= tolerance)
            co_return true;
        // The look turns sensitivity/60 degrees per window pixel; down is a finger moving down.
        const float degreesPerPixel = std::max(movement->sensitivity / 60.0f, 0.01f);
        const Vec2 longest = kLongestDrag * windowSize_, start = kLookStart * windowSize_;
        const Vec2 drag{std::clamp(error.y / degreesPerPixel, -longest.x, longest.x),
                        std::clamp(-error.x / degreesPerPixel, -longest.y, longest.y)};
        hands_.Press(kLookFinger, start);
        co_await clock_.NextFrame();
        hands_.MoveFinger(kLookFinger, start + drag);
        co_await clock_.NextFrame();
        hands_.Lift(kLookFinger, start + drag);
        co_await clock_.NextFrame();
        co_await clock_.NextFrame();  // the lift is played, the angles settle
    }
    co_return false;
}

Vec2 Pilot::TowardsInView(Vec3 direction) const {
    const float yaw = glm::radians(LookAngles().y);
    const Vec3 forward{std::sin(yaw), 0, std::cos(yaw)}, right{std::cos(yaw), 0, -std::sin(yaw)};
    const Vec2 v{glm::dot(direction, right), glm::dot(direction, forward)};
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : Vec2(0);
}

void Pilot::Steer(Vec3 direction, float amount) {
    SetJoystick(TowardsInView(Vec3(direction.x, 0, direction.z)) * amount);
}

void Pilot::Sprint(bool on) {
    const PlayerMovement* movement = Movement();
    const RectTransform* panel = movement ? movement->runPanel.Get() : nullptr;
    if (on == sprinting_ || !panel)
        return;
    const ScreenRect& r = panel->WorldRect();
    const Screen& screen = world_.GetScreen();
    const Vec2 middle{(r.x + r.width / 2) * windowSize_.x / float(screen.width),
                      (r.y + r.height / 2) * windowSize_.y / float(screen.height)};
    if (on)
        hands_.Press(kRunFinger, middle);
    else
        hands_.Lift(kRunFinger, middle);
    sprinting_ = on;
}

bool Pilot::PlanWay(Vec3 from, Vec3 goal, NavMeshPath& way) const {
    way.Clear();
    NavMesh* mesh = BodyMesh();
    return mesh && mesh->CalculatePath(from, goal, way) && way.corners.size() >= 2;
}

bool Pilot::PlanPath(Vec3 goal) {
    path_.Clear();
    NavMesh* mesh = BodyMesh();
    return mesh && mesh->CalculatePath(Feet(), goal, path_) && path_.corners.size() >= 2;
}

PilotTask Pilot::WalkTo(Vec3 goal, float radius, float timeout) {
    const float until = Time() + timeout;
    bool onPath = PlanPath(goal);
    size_t corner = 1;
    float plannedAt = Time(), checkedAt = Time();
    Vec3 checkedFrom = Feet();
    float sidestepUntil = -1;
    Vec2 sidestep{0};
    int stuck = 0;
    while (true) {
        const Vec3 feet = Feet();
        const Vec3 toGoal = goal - feet;
        // On the floor of the way's end: a goal right above or below (the cellar under the
        // kitchen) is not reached from the wrong storey.
        const float floorGap = onPath ? std::abs(path_.corners.back().y - feet.y) : std::abs(toGoal.y);
        if (Horizontal(toGoal) <= radius && floorGap < (onPath ? 0.8f : 1.6f))
            break;
        if (Time() > until) {
            SetJoystick(Vec2(0));
            co_return false;
        }
        if (Time() - checkedAt > kStuckSeconds) {
            // Caught on a corner or a door: a short step aside, then a fresh path.
            if (Horizontal(feet - checkedFrom) < kStuckDistance) {
                // Pressed against what stands between the way's end and an unreachable goal
                // (a bed before the card over it): as near as it gets.
                if (stuck >= kStuckGiveUp) {
                    SetJoystick(Vec2(0));
                    co_return false;
                }
                Log::Info(Format("Autoplay: stuck at {0} on the way to {1} ({2} corners left)", feet, goal,
                                 onPath ? int(path_.corners.size() - corner) : -1));
                // Back off and to one side, the other side the next time.
                sidestep = Vec2(++stuck % 2 ? 1.0f : -1.0f, -0.2f);
                sidestepUntil = Time() + 0.5f;
                plannedAt = -kReplanSeconds;
            }
            checkedAt = Time();
            checkedFrom = feet;
        }
        if (Time() - plannedAt > kReplanSeconds) {
            onPath = PlanPath(goal);
            corner = 1;
            plannedAt = Time();
        }
        Vec3 aim = goal;
        if (onPath) {
            while (corner < path_.corners.size() && Horizontal(path_.corners[corner] - feet) < kCornerReached)
                ++corner;
            if (corner < path_.corners.size())
                aim = path_.corners[corner];
        }
        const Vec3 toAim{aim.x - feet.x, 0, aim.z - feet.z};
        const float slow = std::clamp(Horizontal(toGoal) / 1.0f, 0.4f, 1.0f);
        SetJoystick(Time() < sidestepUntil ? sidestep : TowardsInView(toAim) * slow);
        co_await clock_.NextFrame();
    }
    SetJoystick(Vec2(0));
    co_return true;
}

PilotTask Pilot::WalkStraight(std::vector<Vec3> points, float timeout, float reach) {
    const float until = Time() + timeout;
    for (const Vec3 point : points) {
        while (Horizontal(point - Feet()) > reach) {
            if (Time() > until) {
                SetJoystick(Vec2(0));
                co_return false;
            }
            const Vec3 to = point - Feet();
            // Slower on the last few centimetres, so a tight reach is not overshot.
            SetJoystick(TowardsInView(Vec3(to.x, 0, to.z)) * std::clamp(Horizontal(to) / 0.3f, 0.3f, 1.0f));
            co_await clock_.NextFrame();
        }
    }
    SetJoystick(Vec2(0));
    co_return true;
}

bool Pilot::ScreenPointOf(Vec3 world, Vec2& windowPoint) const {
    const Camera* camera = Camera::Main(world_);
    if (!camera)
        return false;
    const Vec3 p = camera->WorldToScreenPoint(world);
    const Screen& screen = world_.GetScreen();
    windowPoint = Vec2(p.x * windowSize_.x / float(screen.width), p.y * windowSize_.y / float(screen.height));
    return p.z > 0 && windowPoint.x >= 0 && windowPoint.y >= 0 && windowPoint.x < windowSize_.x &&
           windowPoint.y < windowSize_.y;
}

PilotTask Pilot::TapScreen(Vec2 point) {
    hands_.Press(kTapFinger, point);
    co_await clock_.NextFrame();
    hands_.Lift(kTapFinger, point);
    co_await clock_.NextFrame();
    co_await clock_.NextFrame();
    co_return true;
}

PilotTask Pilot::TapWorld(Vec3 target) {
    Vec2 point;
    if (!ScreenPointOf(target, point))
        co_return false;
    co_return co_await TapScreen(point);
}

PilotTask Pilot::TapElement(const RectTransform& element) {
    const ScreenRect& r = element.WorldRect();
    const Screen& screen = world_.GetScreen();
    const Vec2 middle{(r.x + r.width / 2) * windowSize_.x / float(screen.width),
                      (r.y + r.height / 2) * windowSize_.y / float(screen.height)};
    co_return co_await TapScreen(middle);
}

}  // namespace lk::autopilot
