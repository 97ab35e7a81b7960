#pragma once
// Levels built from boxes for the navigation tests and benchmarks.

#include <cstdint>
#include <vector>

#include "engine/navigation.h"

namespace lk::test {

/// Triangles in the baker's convention: every face wound so cross(b - a, c - a) points out.
struct TriangleSoup {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    void AddBox(Vec3 min, Vec3 max);
    /// A quad a-b-c-d (in order around its edge), wound to face `outward`.
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
};

/// The agent the fixture level is baked for: radius 0.4 (4 cells of 0.1), height 1.8, climb 0.4.
NavMeshBuildSettings FixtureSettings();

/// The fixture level, floors' tops at y 0 unless said:
/// - island A: x 0..10, z 0..10, split by a wall at z 5..5.2 (2.5 high) with a narrow door at
///   x 2..2.6 (0.6 wide, less than the agent's 0.8 width) and a wide one at x 8..9.2 (1.2 wide);
/// - a ledge out of reach in the north room: x 1..4, z 6.5..9.5, top at 1.0 (over the 0.4 climb);
/// - stairs from the north room's edge: x 6..8, eight steps of 0.2 up and 0.3 deep from z 10,
///   onto a platform x 5..9, z 12.4..15 at height 1.6;
/// - island B: x 14..18, z 0..4, with nothing connecting it to A.
TriangleSoup FixtureLevel();

/// A two-storey house of twelve furnished rooms, 16 x 12 m, with stairs, in a 30 x 26 m yard:
/// about the size of the game's house, for bake-time figures.
TriangleSoup HouseLevel();

}  // namespace lk::test
