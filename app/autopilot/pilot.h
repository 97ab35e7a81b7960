#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/autopilot/pilot_task.h"
#include "app/autopilot/replay_recorder.h"
#include "engine/core.h"
#include "engine/navigation.h"

namespace lk {
class PlayerMovement;
class RectTransform;
}  // namespace lk

namespace lk::autopilot {

/// The autopilot's body in the game: what it sees of the player (feet, eyes, look angles) and
/// the motions a thumb makes (joystick walks along the navigation mesh, look drags, taps on a
/// point of the world or on an interface element). It reads the scene only to aim; everything it
/// does goes through the recorder as touches. Owned by the autopilot for one game; each motion
/// is a task that takes one frame per step and allocates only when it plans a path.
class Pilot {
public:
    Pilot(World& world, ReplayRecorder& hands, Vec2 windowSize);

    World& GetWorld() const { return world_; }
    /// The walkable mesh of a body of the player's size (the enemy's is wider and misses the
    /// narrow ways), baked from the house the first time it is asked for once the body is in the
    /// scene (the game may start in the main menu); null before, or when the bake failed.
    NavMesh* BodyMesh() const;
    FrameClock& Clock() { return clock_; }
    Vec2 WindowSize() const { return windowSize_; }
    ReplayRecorder& Hands() { return hands_; }
    /// Game seconds since the autopilot took over.
    float Time() const;

    /// Whether the player's body and camera are in the scene.
    bool HasBody() const;
    Vec3 Feet() const;
    Vec3 Eyes() const;
    Vec2 LookAngles() const;  // x pitch (down positive), y yaw, degrees

    // The motions. Each gives up (false) after its time-out in game seconds.
    PilotTask Wait(float seconds);
    PilotTask WaitUntil(std::function<bool()> condition, float timeout);
    /// Turns the view until it points at `target` within `tolerance` degrees.
    PilotTask LookAt(Vec3 target, float tolerance = 2);
    /// Walks along the navigation mesh to within `radius` of `goal` (horizontally, on its floor),
    /// then, if the goal is off the mesh, straight at it.
    PilotTask WalkTo(Vec3 goal, float radius, float timeout = 60);
    /// Walks straight through the points in turn, off the mesh (a crawlway, a doorway's last
    /// steps), each to within `reach`.
    PilotTask WalkStraight(std::vector<Vec3> points, float timeout = 30, float reach = 0.2f);
    /// Presses and lifts a finger on the screen point of `target` (when it is in view).
    PilotTask TapWorld(Vec3 target);
    /// Presses and lifts a finger on the middle of an interface element.
    PilotTask TapElement(const RectTransform& element);
    PilotTask TapScreen(Vec2 windowPoint);
    /// Holds the joystick towards a horizontal world direction at `amount` of a full
    /// deflection (0 lets go), until the next motion sets it.
    void Steer(Vec3 worldDirection, float amount);
    /// Rests a finger in the run panel (a sprint of two seconds while the joystick walks, then
    /// its cooldown) or lifts it.
    void Sprint(bool on);
    /// The way the body would walk to `goal` on its mesh (empty when there is none); a path
    /// query.
    bool PlanWay(Vec3 goal, NavMeshPath& way) const { return PlanWay(Feet(), goal, way); }
    bool PlanWay(Vec3 from, Vec3 goal, NavMeshPath& way) const;

    /// The window pixel where a world point shows, and whether it is in front and on screen.
    bool ScreenPointOf(Vec3 world, Vec2& windowPoint) const;

private:
    SceneObject* Body() const;
    PlayerMovement* Movement() const;
    Vec2 TowardsInView(Vec3 worldDirection) const;
    bool PlanPath(Vec3 goal);
    void SetJoystick(Vec2 deflection) { hands_.Joystick(deflection); }

    World& world_;
    ReplayRecorder& hands_;
    FrameClock clock_;
    Vec2 windowSize_;
    double startTime_ = 0;
    mutable std::shared_ptr<NavMesh> bodyMesh_;
    mutable bool baked_ = false;
    mutable Ref<SceneObject> body_;
    mutable Ref<PlayerMovement> movement_;
    NavMeshPath path_;
    bool sprinting_ = false;
};

}  // namespace lk::autopilot
