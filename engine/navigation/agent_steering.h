#pragma once
// An agent's hold on the mesh: the polygon corridor it walks and the corners pulled through it.

#include <array>
#include <span>

#include "engine/navigation/nav_mesh_impl.h"

namespace lk {

namespace nav {

/// Polygons one frame's move may cross; a move is a few centimetres.
inline constexpr int kMaxVisited = 16;

/// After a move that began on corridor[0] and went through `visited` (visited[0] is corridor[0]),
/// the corridor starts at the polygon reached: polygons walked past are cut off, polygons off the
/// corridor are put in front. Returns the new length, at most corridor.size().
int AdvanceCorridor(std::span<dtPolyRef> corridor, int count, std::span<const dtPolyRef> visited);

}  // namespace nav

struct NavMeshAgent::Steering {
    NavMesh* mesh = nullptr;                               // the mesh the references below belong to
    uint64_t revision = 0;                                 // Navigation::MeshRevision() of that mesh
    std::array<dtPolyRef, nav::kMaxPathPolys> corridor{};  // corridor[0] holds the agent
    int corridorCount = 0;
    std::array<Vec3, nav::kMaxCorners> corners{};  // corners[0] is the agent itself
    std::array<unsigned char, nav::kMaxCorners> cornerFlags{};
    int cornerCount = 0;
    std::array<dtPolyRef, nav::kMaxVisited> visited{};
    Vec3 position{0};      // on the mesh
    Vec3 goal{0};          // where the corners run to
    Vec3 written{0};       // the object's position as the agent last set it
    bool arrived = false;  // within the stopping distance: braking, then the path is dropped

    std::span<const dtPolyRef> Corridor() const { return std::span(corridor).first(size_t(corridorCount)); }
};

}  // namespace lk
