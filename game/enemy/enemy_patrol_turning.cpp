// Turning: the body towards its motion, the head towards the player.
#include <cfloat>
#include <cmath>

#include "game/enemy/enemy_patrol.h"

namespace lk {

namespace {

constexpr float kHeadPitch = 16;  // degrees: the head looks a little down

// The angle in degrees between two rotations; 0 when they (nearly) agree.
float AngleBetween(Quat a, Quat b) {
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 0.999999f ? 0 : glm::degrees(2 * std::acos(d));
}

}  // namespace

float EnemyPatrol::CalculateTurnSpeed(float angle) const {
    return minTurnSpeed + (maxTurnSpeed - minTurnSpeed) * std::clamp(angle, 0.0f, 180.0f) / 180;
}

// He turns about the vertical only: on the stairs the agent's velocity climbs or falls, and
// facing it whole would pitch his body forwards or back.
void EnemyPatrol::TurnTowardsMotion() {
    const Vec3 velocity = agent->Velocity();
    const Vec3 heading{velocity.x, 0, velocity.z};
    if (glm::dot(heading, heading) <= FLT_MIN)
        return;
    const Quat current = Object().Rotation();
    const Quat target = LookRotation(glm::normalize(heading));
    const float step = CalculateTurnSpeed(AngleBetween(current, target)) * GetWorld().GetTime().deltaTime;
    Object().SetRotation(glm::slerp(current, target, std::clamp(step, 0.0f, 1.0f)));
}

// The head turns about its own vertical axis, by the player's bearing in the frame of what it
// sits on, so it comes to rest facing the player (as far as maxHeadTurnAngle allows).
void EnemyPatrol::TurnHeadTowardsPlayer() {
    if (!head || !player)
        return;
    float yaw = 0;
    if (isChasing) {
        Vec3 toPlayer = player->Position() - head->Position();
        toPlayer.y = 0;
        const SceneObject* base = head->Parent();
        const Vec3 local = base ? base->InverseTransformDirection(toPlayer) : toPlayer;
        yaw = std::clamp(glm::degrees(std::atan2(local.x, local.z)), -maxHeadTurnAngle, maxHeadTurnAngle);
    }
    const Quat target = QuatFromEuler({kHeadPitch, yaw, 0});
    const Quat current = head->LocalRotation();
    const float step = GetWorld().GetTime().deltaTime * CalculateTurnSpeed(AngleBetween(target, current));
    head->SetLocalRotation(glm::slerp(current, target, std::clamp(step, 0.0f, 1.0f)));
}

}  // namespace lk
