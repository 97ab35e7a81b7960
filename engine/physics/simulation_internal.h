#pragma once
// The Simulation's records, shared by its .cpp files. Bullet's types are only declared here; the
// .cpp files that use them include Bullet.

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/simulation.h"

class btBroadphaseInterface;
class btManifoldPoint;
struct btCollisionObjectWrapper;
class btCollisionDispatcher;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlappingPairCache;
class btQuaternion;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTransform;
class btTypedConstraint;
class btVector3;

namespace lk::physics {

struct MeshShape;   // a mesh's triangles and tree in Bullet's form, shared by the bodies using it
struct PairFilter;  // the broadphase's side of Touches()

struct Simulation::Body {
    Body();
    ~Body();
    BodyId id;
    uint32_t serial = 0;
    BodyDesc desc;                   // as asked for
    Motion motion = Motion::Static;  // as simulated (see EffectiveMotion)
    ScaledShape scaled;
    std::shared_ptr<MeshShape> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    Vec3 force{0}, torque{0};                          // until the next step
    Vec3 velocityBefore{0}, angularVelocityBefore{0};  // at the start of the last step
    // Its bounds are refreshed every step (see BoundsWorld): anything but a static body never
    // moved from where it entered. A broadphase entry left alone moves to Bullet's tree of fixed
    // entries, and each move between the trees costs a new node, so what moved once stays refreshed.
    bool refreshBounds = false;
};

struct Simulation::Joint {
    Joint();
    ~Joint();
    JointDesc desc;
    std::unique_ptr<btTypedConstraint> constraint;
};

struct Simulation::Bullet {
    Bullet();
    ~Bullet();
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btOverlappingPairCache> pairs;  // the broadphase's, which it does not own
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<PairFilter> filter;
    std::array<LayerMask, 32> matrix;
    std::vector<std::weak_ptr<MeshShape>> meshes;  // shared by every body with the same mesh
};

/// Whether two bodies form a pair: never two static ones nor parts of one group, only on layers
/// that touch; a trigger meets anything, a character only triggers, others need a dynamic side.
bool Touches(const Simulation::Body& a, const Simulation::Body& b, const std::array<LayerMask, 32>& matrix);
/// What blocks a character: solid static, kinematic and character bodies on layers it touches.
bool BlocksCharacter(const Simulation::Body& self, const Simulation::Body& other,
                     const std::array<LayerMask, 32>& matrix);
bool PassesQuery(const BodyDesc& body, const QueryFilter& filter);
/// Meshes never fly: a dynamic mesh body moves as a kinematic one.
Motion EffectiveMotion(const ShapeDesc& shape, Motion motion);
/// Bullet's contact-added hook for meshes: a contact on an edge inside a flat surface gets the
/// surface's normal, so boxes do not catch on (or sink through) a mesh's triangle edges.
bool AdjustMeshContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                       const btCollisionObjectWrapper* b, int partB, int indexB);
/// Whether a world point lies inside the body's convex shape (meshes have no inside).
bool ContainsPoint(const Simulation::Body& body, Vec3 point);

/// The Bullet shape of `desc` scaled as `scaled`, placed `offset` from the object (in its rotated
/// frame). A triangle mesh's tree comes from (or goes into) the shared cache and `mesh` keeps it
/// alive; primitives are made as the solids they are.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc, const ScaledShape& scaled,
                                            std::vector<std::weak_ptr<MeshShape>>& cache,
                                            std::shared_ptr<MeshShape>& mesh, Vec3& offset);

/// Gives `shape`, made by MakeShape for `had`, the size of `want` where it is, when it can (a
/// capsule that keeps its axis: a character crouching); false when a new shape is needed.
bool ResizeInPlace(btCollisionShape& shape, const ScaledShape& had, const ScaledShape& want);

btVector3 ToBt(Vec3 v);
btQuaternion ToBt(Quat q);
btTransform ToBt(Vec3 position, Quat rotation);
Vec3 ToVec3(const btVector3& v);
Quat ToQuat(const btQuaternion& q);
Simulation::Body* BodyOf(const void* collisionObject);

}  // namespace lk::physics
