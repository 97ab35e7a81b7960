// Ray casts, sphere casts and overlaps, and the capsule sweeps the character controller moves by.
// Every callback writes straight into the caller's buffer: no query allocates.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/simulation_internal.h"

namespace lk::physics {
namespace {

using Body = Simulation::Body;

constexpr float kFarthest = 1e5f;  // 100 km: "unlimited" in any house
// A hit nearer than this is where the query began (distance 0), which queries ignore.
constexpr float kMinHitDistance = 1e-4f;
const Quat kUpright{1, 0, 0, 0};

// Zero, negative and NaN distances all fail the comparison and become 0, which CastRay and
// SphereCast treat as nothing to do. Infinity becomes kFarthest, so the end point computed from it
// stays finite.
float Reach(float maxDistance) {
    return maxDistance > 0 ? std::min(maxDistance, kFarthest) : 0.0f;
}

// Bullet gives some hit normals in the object's own frame and says so with a flag. Those are
// turned by the object's rotation alone, since a direction must not pick up its position.
Vec3 WorldNormal(const btVector3& normal, bool inWorldSpace, const btCollisionObject* object) {
    return ToVec3(inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal);
}

// Which bodies a query looks at.
struct MatchesFilter {
    // Held by reference, so the filter must outlive the query. It does, because each query
    // finishes before the Simulation method that received the filter returns.
    const QueryFilter& filter;
    bool operator()(const Body& body) const { return PassesQuery(body.desc, filter); }
};
struct BlocksSelf {
    const Body& self;
    const std::array<LayerMask, 32>& matrix;
    std::span<const BodyId> passThrough = {};
    bool operator()(const Body& body) const {
        return BlocksCharacter(self, body, matrix) &&
               std::find(passThrough.begin(), passThrough.end(), body.id) == passThrough.end();
    }
};
// Tests the motion as simulated, not as asked for in the description, so a mesh body described as
// dynamic counts here as the kinematic one it really is. BlocksCharacter already turns dynamic
// bodies away, which leaves kinematic and character ones.
struct MovingBlocker {
    BlocksSelf blocks;
    bool operator()(const Body& body) const { return body.motion != Motion::Static && blocks(body); }
};

// Stands in for Bullet's own group and mask test in the needsCollision overrides below. Objects
// without a Body are turned away here, before any narrow test, which is why the addSingleResult
// methods can dereference BodyOf without checking it.
template <class Accepts>
bool Wants(const Accepts& accepts, const btBroadphaseProxy* proxy) {
    const Body* body = BodyOf(proxy->m_clientObject);
    return body && accepts(*body);
}

// Keeps hits[0..count) sorted by distance, one per body (its nearest), dropping the farthest when full.
void InsertHit(std::span<QueryHit> hits, int& count, const QueryHit& hit) {
    // A mesh can report one body several times. An older, farther entry is taken out first and the
    // gap closed, so the insertion below sees a sorted list without this body; an older entry as
    // near or nearer wins and the new hit is dropped.
    for (int i = 0; i < count; ++i) {
        if (hits[size_t(i)].body != hit.body)
            continue;
        if (hits[size_t(i)].distance <= hit.distance)
            return;
        std::move(hits.begin() + i + 1, hits.begin() + count, hits.begin() + i);
        --count;
        break;
    }
    const int capacity = int(hits.size());
    int at = count;
    while (at > 0 && hits[size_t(at - 1)].distance > hit.distance)
        --at;
    // Only reached with a full buffer in which no entry is farther than the new hit. It also
    // covers a capacity of 0.
    if (at >= capacity)
        return;
    // With capacity 3 and distances 1, 4, 6, a hit at 3 gets at = 1 and last = 2: the 4 moves over
    // the 6, the 3 takes its place and count stays 3. With only 1 and 4 stored, last is also 2,
    // the 4 moves into the free slot and count becomes 3.
    const int last = std::min(count, capacity - 1);
    std::move_backward(hits.begin() + at, hits.begin() + last, hits.begin() + last + 1);
    hits[size_t(at)] = hit;
    count = std::min(count + 1, capacity);
}

// With `every` it collects each body's nearest hit into `hits`; otherwise it keeps the nearest.
template <class Accepts>
struct RayQuery final : btCollisionWorld::RayResultCallback {
    RayQuery(Accepts a, Vec3 from, Vec3 dir, float len, std::span<QueryHit> out, bool all)
        : accepts(a), origin(from), direction(dir), length(len), hits(out), every(all) {
        // Triangles seen from behind are not reported, so a ray that starts behind a mesh's
        // surface passes out through it.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wants(accepts, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Body& body = *BodyOf(r.m_collisionObject);
        const float distance = r.m_hitFraction * length;
        // Returning the fraction unchanged leaves the ray as long as it was, so a skipped hit does
        // not hide the bodies beyond it. The distance test alone would not do for a ray starting
        // inside a convex body, hence the check on the origin.
        if (distance <= kMinHitDistance || ContainsPoint(body, origin))
            return m_closestHitFraction;
        const QueryHit hit{body.id, body.desc.user, origin + direction * distance,
                           WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_collisionObject),
                           distance};
        if (every) {
            InsertHit(hits, count, hit);
            return m_closestHitFraction;  // stays 1, so the ray goes on to its end
        }
        // No comparison with the earlier hit is needed: Bullet only reports hits nearer than
        // m_closestHitFraction, which is lowered here each time. Writing to hits[0] relies on
        // CastRay having refused an empty span.
        hits[0] = hit;
        count = 1;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
    Accepts accepts;
    Vec3 origin, direction;
    float length;
    std::span<QueryHit> hits;
    bool every;
    int count = 0;
};

template <class Accepts>
int CastRay(const btCollisionWorld& world, Accepts accepts, Vec3 origin, Vec3 direction, float maxDistance,
            std::span<QueryHit> hits, bool every) {
    const float length = Reach(maxDistance);
    // A zero direction cannot be normalized, and an empty span has no hits[0] to write to.
    if (glm::dot(direction, direction) <= 0 || length <= 0 || hits.empty())
        return 0;
    // Unit length makes distances world units whatever the caller passes: direction (0, 0, 3) with
    // maxDistance 10 ends 10 units away, not 30.
    const Vec3 dir = glm::normalize(direction);
    RayQuery<Accepts> query(accepts, origin, dir, length, hits, every);
    world.rayTest(ToBt(origin), ToBt(origin + dir * length), query);
    return query.count;
}

// The first hit of a convex sweep, its normal facing back along the sweep. Hits nearer than
// minDistance are skipped.
template <class Accepts>
struct SweepQuery final : btCollisionWorld::ConvexResultCallback {
    SweepQuery(Accepts a, Vec3 dir, float len, float minimum)
        : accepts(a), direction(dir), length(len), minDistance(minimum) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wants(accepts, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const float distance = r.m_hitFraction * length;
        // A skipped hit leaves the closest fraction alone, so the sweep can still find something
        // farther on. Callers choose the limit: SphereCast passes kMinHitDistance, while
        // SweepCapsule passes -1, which skips nothing.
        if (distance < minDistance)
            return m_closestHitFraction;
        const Body& body = *BodyOf(r.m_hitCollisionObject);
        // Despite its name, m_hitPointLocal is in world space for a convex sweep, so it is taken
        // as it is.
        hit = QueryHit{body.id, body.desc.user, ToVec3(r.m_hitPointLocal),
                       WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_hitCollisionObject), distance};
        if (glm::dot(hit.normal, direction) > 0)
            hit.normal = -hit.normal;
        found = true;
        // Shortens the sweep to this hit, so a later report cannot be a farther one and may simply
        // overwrite `hit`.
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
    Accepts accepts;
    Vec3 direction;
    float length, minDistance;
    QueryHit hit;
    bool found = false;
};

template <class Accepts>
bool Sweep(const btCollisionWorld& world, Accepts accepts, const btConvexShape& shape, Vec3 from, Vec3 to,
           float minDistance, QueryHit& hit) {
    // A sweep that goes nowhere finds nothing, and leaving early avoids dividing by zero below.
    // The caller's `hit` is written only when something was found.
    const float length = glm::length(to - from);
    if (length <= 0)
        return false;
    SweepQuery<Accepts> query(accepts, (to - from) / length, length, minDistance);
    // Both ends have the same rotation, so the shape slides without turning. The last argument
    // allows no penetration.
    world.convexSweepTest(&shape, ToBt(from, kUpright), ToBt(to, kUpright), query, 0);
    if (query.found)
        hit = query.hit;
    return query.found;
}

// Every accepted body touching the probe, and the deepest overlap of them all.
template <class Accepts>
struct OverlapQuery final : btCollisionWorld::ContactResultCallback {
    OverlapQuery(Accepts a, const btCollisionObject& p, std::span<BodyId> out)
        : accepts(a), probe(p), bodies(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wants(accepts, proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet's distance is negative in an overlap: -0.2 means 0.2 deep. Contacts may also be
        // reported across a small gap, and those are dropped. Exact touching, depth 0, still lists
        // the body but never sets a push.
        const float depth = -point.getDistance();
        if (depth < 0)
            return 0;
        const bool probeFirst = a->getCollisionObject() == &probe;
        const Body& body = *BodyOf((probeFirst ? b : a)->getCollisionObject());
        const auto written = bodies.first(size_t(count));
        // A body can touch at several points but is listed once. When the buffer is full, or empty
        // as in FindPenetration, further bodies go unlisted, yet the depth below is still tracked
        // for them.
        if (count < int(bodies.size()) &&
            std::find(written.begin(), written.end(), body.id) == written.end()) {
            bodies[size_t(count++)] = body.id;
        }
        if (depth > deepest) {
            // Bullet's normal points from the second object to the first.
            const Vec3 normal = ToVec3(point.m_normalWorldOnB);
            // The push has to lead the probe away from the body, so the normal is used as it is
            // when the probe is the first object and reversed when it is the second. Only the
            // deepest contact counts; pushes are not added up.
            push = (probeFirst ? normal : -normal) * depth;
            deepest = depth;
        }
        return 0;
    }
    Accepts accepts;
    const btCollisionObject& probe;
    std::span<BodyId> bodies;
    int count = 0;
    float deepest = 0;
    Vec3 push{0};
};

// Each moving blocker touching the probe, with its own deepest push.
struct MoverQuery final : btCollisionWorld::ContactResultCallback {
    MoverQuery(MovingBlocker a, const btCollisionObject& p, std::span<MoverOverlap> out)
        : accepts(a), probe(p), movers(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wants(accepts, proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const float depth = -point.getDistance();
        if (depth < 0)
            return 0;
        const bool probeFirst = a->getCollisionObject() == &probe;
        const Body& body = *BodyOf((probeFirst ? b : a)->getCollisionObject());
        const Vec3 normal = ToVec3(point.m_normalWorldOnB);
        const Vec3 push = (probeFirst ? normal : -normal) * depth;
        const auto written = movers.first(size_t(count));
        auto it = std::find_if(written.begin(), written.end(),
                               [&](const MoverOverlap& m) { return m.body == body.id; });
        if (it != written.end()) {
            // The normal has unit length, so the length of the stored push is the depth it was
            // made from and needs no field of its own. Bodies already listed are still deepened
            // when the buffer is full; only new ones are dropped, in the order Bullet reports
            // them.
            if (depth > glm::length(it->push))
                it->push = push;
        } else if (count < int(movers.size())) {
            movers[size_t(count++)] = MoverOverlap{body.id, push};
        }
        return 0;
    }
    MovingBlocker accepts;
    const btCollisionObject& probe;
    std::span<MoverOverlap> movers;
    int count = 0;
};

struct OverlapResult {
    int count = 0;
    float deepest = 0;
    Vec3 push{0};
};

template <class Accepts>
OverlapResult Overlap(btCollisionWorld& world, Accepts accepts, btCollisionShape& shape, Vec3 center,
                      std::span<BodyId> bodies) {
    // The probe lives on the stack and is never added to the world, so the test leaves the
    // simulation as it was. The results are copied out as plain values because the query refers to
    // this probe.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(center, kUpright));
    OverlapQuery<Accepts> query(accepts, probe, bodies);
    world.contactTest(&probe, query);
    return {query.count, query.deepest, query.push};
}

}  // namespace

bool Simulation::Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                         QueryHit& hit) const {
    // The caller's hit serves as a buffer of one, and a miss leaves it untouched.
    return CastRay(*bullet_->world, MatchesFilter{filter}, origin, direction, maxDistance, {&hit, 1}, false) >
           0;
}

int Simulation::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                           std::span<QueryHit> hits) const {
    return CastRay(*bullet_->world, MatchesFilter{filter}, origin, direction, maxDistance, hits, true);
}

// The distance in the hit is how far the sphere's centre travelled, not how far away the contact
// point is: a sphere of radius 0.5 sent straight at a wall 5 away reports 4.5.
bool Simulation::SphereCast(Vec3 origin, Vec3 direction, float radius, float maxDistance,
                            const QueryFilter& filter, QueryHit& hit) const {
    const float length = Reach(maxDistance);
    if (glm::dot(direction, direction) <= 0 || length <= 0 || radius <= 0)
        return false;
    const btSphereShape sphere(radius);
    // A sweep starting inside a body meets it at 0, and queries ignore what they start inside.
    return Sweep(*bullet_->world, MatchesFilter{filter}, sphere, origin,
                 origin + glm::normalize(direction) * length, kMinHitDistance, hit);
}

int Simulation::OverlapSphere(Vec3 center, float radius, const QueryFilter& filter,
                              std::span<BodyId> bodies) const {
    if (radius <= 0 || bodies.empty())
        return 0;
    btSphereShape sphere(radius);
    // The count stops at bodies.size(), so a full buffer may mean that more bodies overlap. They
    // come in no particular order.
    return Overlap(*bullet_->world, MatchesFilter{filter}, sphere, center, bodies).count;
}

bool Simulation::SweepCapsule(BodyId self, const Capsule& capsule, Vec3 from, Vec3 to, SweepHit& hit,
                              std::span<const BodyId> passThrough) const {
    // Bullet's capsule stands along Y and takes the distance between its cap centres, hence the
    // doubling: radius 0.3 and halfLength 0.6 give 1.2, and a capsule 1.8 tall overall.
    const btCapsuleShape shape(capsule.radius, 2 * capsule.halfLength);
    QueryHit found;
    if (!Sweep(*bullet_->world, BlocksSelf{Get(self), bullet_->matrix, passThrough}, shape, from, to, -1,
               found))
        return false;
    // Undoes the scaling by length in SweepQuery to get the fraction back. The length cannot be 0
    // here, since Sweep returns false for that.
    hit = SweepHit{found.distance / glm::length(to - from), found.point, found.normal};
    return true;
}

bool Simulation::CharacterRay(BodyId self, Vec3 origin, Vec3 direction, float maxDistance, QueryHit& hit,
                              std::span<const BodyId> passThrough) const {
    return CastRay(*bullet_->world, BlocksSelf{Get(self), bullet_->matrix, passThrough}, origin, direction,
                   maxDistance, {&hit, 1}, false) > 0;
}

bool Simulation::FindPenetration(BodyId self, const Capsule& capsule, Vec3 center, Vec3& push,
                                 std::span<const BodyId> passThrough) const {
    btCapsuleShape shape(capsule.radius, 2 * capsule.halfLength);
    // The empty span asks for no list of bodies, only the deepest overlap.
    const auto query =
        Overlap(*bullet_->world, BlocksSelf{Get(self), bullet_->matrix, passThrough}, shape, center, {});
    push = query.push;
    // Merely touching, at depth 0, is not a penetration. `push` has been set to zero by then.
    return query.deepest > 0;
}

int Simulation::FindMovingOverlaps(BodyId self, const Capsule& capsule, Vec3 center,
                                   std::span<MoverOverlap> movers) const {
    btCapsuleShape shape(capsule.radius, 2 * capsule.halfLength);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(center, kUpright));
    // passThrough is left at its empty default, so no moving blocker is excused here.
    MoverQuery query(MovingBlocker{{Get(self), bullet_->matrix}}, probe, movers);
    bullet_->world->contactTest(&probe, query);
    return query.count;
}

}  // namespace lk::physics
