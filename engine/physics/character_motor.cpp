#include "engine/physics/character_motor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace lk::physics {
namespace {

constexpr int kSlideIterations = 5;
constexpr int kDepenetrationPasses = 4;
constexpr float kMinMove = 1e-5f;
// A contact whose normal leans less than this from horizontal touches the capsule's side.
constexpr float kSideNormalY = 0.05f;
// How far beyond an edge (past the few centimetres by which Bullet rounds box edges), and from how
// high, the ground the edge belongs to is looked for.
constexpr float kEdgeReach = 0.05f;
constexpr float kEdgeProbe = 0.05f;
// An edge touching the cap higher than this (the normal's rise) is beside the body, not under it.
constexpr float kPerchNormalY = 0.2f;
// Moving bodies overlapped at once, beyond which more are not looked at.
constexpr int kMaxMovers = 8;

enum class Phase { Across, Down };

class Motor {
public:
    Motor(const Simulation& sim, BodyId self, const CharacterSettings& s)
        : sim_(sim),
          self_(self),
          s_(s),
          minGroundY_(std::cos(s.slopeLimit * std::numbers::pi_v<float> / 180)) {}

    // A moving body (the enemy, a swinging door) that has walked into the capsule from the side
    // neither pushes it out nor holds it until they part: pushing out could carry the body
    // through a wall, and holding would pin it. One rising into the capsule from below (a lift's
    // floor) still lifts it.
    void PassThroughMoversAt(Vec3 center) {
        std::array<MoverOverlap, kMaxMovers> movers;
        const int count = sim_.FindMovingOverlaps(self_, s_.capsule, center, movers);
        passCount_ = 0;
        for (int i = 0; i < count; ++i) {
            const Vec3 push = movers[size_t(i)].push;
            const float depth = glm::length(push);
            if (depth <= 0 || push.y / depth < minGroundY_)
                pass_[size_t(passCount_++)] = movers[size_t(i)].body;
        }
    }

    Vec3 Depenetrate(Vec3 center) const {
        for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
            Vec3 push;
            if (!sim_.FindPenetration(self_, s_.capsule, center, push, Passed()))
                break;
            const float depth = glm::length(push);
            // Out by the depth and half a skin, so the next sweep does not start in contact.
            center += push / depth * (depth + s_.skinWidth * 0.5f);
        }
        return center;
    }

    float Rise(Vec3 center, float height) const {
        SweepHit hit;
        if (!sim_.SweepCapsule(self_, s_.capsule, center, center + kUp * height, hit, Passed()))
            return height;
        return std::max(0.0f, hit.fraction * height - s_.skinWidth);
    }

    Vec3 Slide(Vec3 center, Vec3 move, Phase phase) {
        const Vec3 wanted = move;
        Vec3 previousNormal{0};
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = glm::length(move);
            if (length < kMinMove)
                break;
            SweepHit hit;
            if (!sim_.SweepCapsule(self_, s_.capsule, center, center + move, hit, Passed()))
                return center + move;
            const Vec3 direction = move / length;
            // Stop a skin short; going down, also back off to a skin when nearer (after an edge).
            const float nearest = phase == Phase::Down ? -s_.skinWidth : 0.0f;
            const float travel = std::max(nearest, hit.fraction * length - s_.skinWidth);
            center += direction * travel;
            Touch(hit.normal);
            if (phase == Phase::Down && StandsOn(hit, center)) {
                grounded_ = true;
                break;  // no creeping down walkable slopes
            }
            const Vec3 normal = phase == Phase::Across ? WallOf(hit.normal) : hit.normal;
            move = direction * (length - travel);
            move -= normal * glm::dot(move, normal);
            // Between two surfaces, go along their crease.
            if (i > 0 && glm::dot(normal, previousNormal) < 0.999f) {
                const Vec3 crease = glm::cross(previousNormal, normal);
                if (glm::dot(crease, crease) > 1e-8f) {
                    const Vec3 along = glm::normalize(crease);
                    move = along * glm::dot(move, along);
                }
            }
            previousNormal = normal;
            if (glm::dot(move, wanted) <= 0)
                break;  // turning back is what makes corners jitter
        }
        return center;
    }

    /// Where the feet were when the move began, for the step rule of StandsOn.
    void Begin(Vec3 center) { startFeet_ = center.y - s_.capsule.halfLength - s_.capsule.radius; }
    uint8_t Touched() const { return touched_; }
    bool Grounded() const { return grounded_; }
    void Reset() { touched_ = 0, grounded_ = false; }

private:
    std::span<const BodyId> Passed() const { return {pass_.data(), size_t(passCount_)}; }

    void Touch(Vec3 normal) {
        if (normal.y > kSideNormalY) {
            touched_ |= kTouchedBelow;
        } else if (normal.y < -kSideNormalY) {
            touched_ |= kTouchedAbove;
        } else {
            touched_ |= kTouchedSides;
        }
    }

    // Moving across, ground too steep to walk is a wall: it blocks but does not lift.
    Vec3 WallOf(Vec3 normal) const {
        if (normal.y <= 0 || normal.y >= minGroundY_)
            return normal;
        const Vec3 flat{normal.x, 0, normal.z};
        return glm::dot(flat, flat) > 1e-8f ? glm::normalize(flat) : normal;
    }

    // Walkable ground, or an edge the cap rests on: the contact is low on the cap, the ground it
    // belongs to (just beyond it, away from the axis) is walkable, and it is no more than a step
    // above the feet where the move began. So a body climbs a step edge first, leaves a ledge by
    // rolling over its rim, and finds no footing on a steep slope, where the probe meets the slope.
    bool StandsOn(const SweepHit& hit, Vec3 center) const {
        if (hit.normal.y >= minGroundY_)
            return true;
        if (hit.normal.y < kPerchNormalY)
            return false;
        Vec3 outward{hit.point.x - center.x, 0, hit.point.z - center.z};
        if (glm::dot(outward, outward) < 1e-8f)
            return false;
        const Vec3 origin = hit.point + glm::normalize(outward) * kEdgeReach + kUp * kEdgeProbe;
        QueryHit ground;
        return sim_.CharacterRay(self_, origin, -kUp, 2 * kEdgeProbe, ground, Passed()) &&
               ground.normal.y >= minGroundY_ && ground.point.y - startFeet_ <= s_.stepOffset + s_.skinWidth;
    }

    const Simulation& sim_;
    BodyId self_;
    const CharacterSettings& s_;
    float minGroundY_;
    float startFeet_ = 0;
    std::array<BodyId, kMaxMovers> pass_{};
    int passCount_ = 0;
    uint8_t touched_ = 0;
    bool grounded_ = false;
};

// Up by the lift, across, then down by the lift and the fall. The ground it left is a skin
// further below than the lift, so after a lift it looks two skins deeper to find it again.
Vec3 Travel(Motor& motor, Vec3 center, Vec3 across, float lift, float fall, float skin) {
    center = motor.Slide(center + kUp * lift, across, Phase::Across);
    const float probe = lift > 0 ? 2 * skin : 0.0f;
    return motor.Slide(center, -kUp * (lift + fall + probe), Phase::Down);
}

}  // namespace

CharacterMove MoveCharacter(const Simulation& sim, BodyId self, const CharacterSettings& settings,
                            Vec3 center, Vec3 displacement, bool wasGrounded) {
    Motor motor(sim, self, settings);
    motor.PassThroughMoversAt(center);
    const Vec3 start = motor.Depenetrate(center);
    const Vec3 across{displacement.x, std::max(displacement.y, 0.0f), displacement.z};
    const float fall = std::max(-displacement.y, 0.0f);
    const bool walking =
        displacement.x * displacement.x + displacement.z * displacement.z > kMinMove * kMinMove;
    const float lift =
        walking && wasGrounded && settings.stepOffset > 0 ? motor.Rise(start, settings.stepOffset) : 0;
    motor.Begin(start);
    Vec3 end = Travel(motor, start, across, lift, fall, settings.skinWidth);
    // The lift may only end higher on ground fit to stand on, or steep slopes could be climbed
    // a step at a time.
    if (lift > 0 && end.y > start.y + kMinMove && !motor.Grounded()) {
        motor.Reset();
        end = Travel(motor, start, across, 0, fall, settings.skinWidth);
    }
    return CharacterMove{end, motor.Touched(), motor.Grounded()};
}

}  // namespace lk::physics
