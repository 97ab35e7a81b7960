/*
 * Builds triangle levels for the navigation tests out of axis-aligned boxes. Boxes become quads
 * and quads become triangles wound to face outward, which the baker relies on to tell floors from
 * undersides. The small fixture level goes with the agent settings given here, whose radius and
 * climb decide which gaps and steps can be passed. The house stacks two furnished storeys, joined
 * by stairs through a well in the upper slab.
 */
#include "tests/engine/navigation/levels.h"

#include <initializer_list>

namespace lk::test {

void TriangleSoup::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    // Taken before the insert, so it is the index of the quad's first corner; quads share no
    // vertices.
    const auto base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // The corners must run round the edge in either direction. For a = (0,0,0), b = (4,0,0), c =
    // (4,0,4) the cross product is (0,-16,0), which opposes kUp, so the second order is used.
    const bool flip = glm::dot(glm::cross(b - a, c - a), outward) < 0;
    const uint32_t order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
    for (uint32_t i : order[flip])
        indices.push_back(base + i);
}

// Needs lo below hi on each axis: the outward directions are fixed, so swapped corners would turn
// faces inward.
void TriangleSoup::AddBox(Vec3 lo, Vec3 hi) {
    const Vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                       {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    AddQuad(c[4], c[5], c[6], c[7], kUp);
    AddQuad(c[0], c[1], c[2], c[3], -kUp);
    AddQuad(c[0], c[1], c[5], c[4], -kForward);
    AddQuad(c[3], c[2], c[6], c[7], kForward);
    AddQuad(c[0], c[3], c[7], c[4], -kRight);
    AddQuad(c[1], c[2], c[6], c[5], kRight);
}

NavMeshBuildSettings FixtureSettings() {
    NavMeshBuildSettings s;
    s.agentRadius = 0.4f;
    s.agentHeight = 1.8f;
    s.agentMaxClimb = 0.4f;
    s.agentMaxSlope = 45;
    s.cellSize = 0.1f;
    s.cellHeight = 0.1f;
    return s;
}

TriangleSoup FixtureLevel() {
    TriangleSoup level;
    level.AddBox({0, -0.5f, 0}, {10, 0, 10});
    // The wall leaves gaps at x 2 to 2.6 and 8 to 9.2. An agent of radius 0.4 is 0.8 wide, so only
    // the second lets it through.
    for (auto [x0, x1] : {std::pair{0.0f, 2.0f}, {2.6f, 8.0f}, {9.2f, 10.0f}})
        level.AddBox({x0, 0, 5}, {x1, 2.5f, 5.2f});
    // Its top at 1 is above the climb of 0.4, and nothing leads up to it.
    level.AddBox({1, 0, 6.5f}, {4, 1, 9.5f});
    // Each step rises 0.2, within the climb; the eighth ends at height 1.6 and z 12.4, where the
    // platform begins.
    for (int i = 0; i < 8; ++i)
        level.AddBox({6, -0.5f, 10 + 0.3f * float(i)}, {8, 0.2f * float(i + 1), 10.3f + 0.3f * float(i)});
    level.AddBox({5, -0.5f, 12.4f}, {9, 1.6f, 15});
    level.AddBox({14, -0.5f, 0}, {18, 0, 4});
    return level;
}

namespace {

constexpr float kWall = 0.25f, kStorey = 2.8f, kSlab = 0.2f, kDoor = 1.0f;

// A wall along x at depth z from x0 to x1, with doors centred at the given x.
void WallAlongX(TriangleSoup& s, float z, float x0, float x1, float y, std::initializer_list<float> doors) {
    // Doors must come in ascending order, as each piece starts where the last door ended. A door
    // at 8 in a wall from 0 to 16 leaves 0 to 7.5 and 8.5 to 16; with no doors the wall is one
    // piece.
    float from = x0;
    for (float d : doors) {
        s.AddBox({from, y, z - kWall / 2}, {d - kDoor / 2, y + kStorey, z + kWall / 2});
        from = d + kDoor / 2;
    }
    s.AddBox({from, y, z - kWall / 2}, {x1, y + kStorey, z + kWall / 2});
}

void WallAlongZ(TriangleSoup& s, float x, float z0, float z1, float y, std::initializer_list<float> doors) {
    float from = z0;
    for (float d : doors) {
        s.AddBox({x - kWall / 2, y, from}, {x + kWall / 2, y + kStorey, d - kDoor / 2});
        from = d + kDoor / 2;
    }
    s.AddBox({x - kWall / 2, y, from}, {x + kWall / 2, y + kStorey, z1});
}

// Furniture in the corners, clear of the doors in the middle of each wall: a sofa, a wardrobe
// and a chair, and a table in the middle, except where the stairs run.
void Furnish(TriangleSoup& s, Vec3 lo, Vec3 hi, bool stairs) {
    // Half the wall's thickness plus a gap of 0.1, as the room's bounds are the centre lines of
    // its walls.
    const float y = lo.y, in = kWall / 2 + 0.1f;
    if (!stairs)
        s.AddBox({lo.x + in, y, lo.z + in}, {lo.x + in + 1.6f, y + 0.5f, lo.z + in + 0.9f});
    s.AddBox({hi.x - in - 1.0f, y, hi.z - in - 0.6f}, {hi.x - in, y + 2.0f, hi.z - in});
    s.AddBox({lo.x + in, y, hi.z - in - 0.5f}, {lo.x + in + 0.5f, y + 0.45f, hi.z - in});
    const Vec3 mid = (lo + hi) * 0.5f;
    if (!stairs)
        s.AddBox({mid.x - 0.6f, y, mid.z - 0.4f}, {mid.x + 0.6f, y + 0.75f, mid.z + 0.4f});
}

void Storey(TriangleSoup& s, float y, bool ground) {
    const float xs[] = {0, 16.0f / 3, 32.0f / 3, 16}, zs[] = {0, 6, 12};
    if (ground)
        WallAlongX(s, 0, 0, 16, y, {8});
    else
        WallAlongX(s, 0, 0, 16, y, {});
    WallAlongX(s, 6, 0, 16, y, {3, 8, 13});
    WallAlongX(s, 12, 0, 16, y, {});
    WallAlongZ(s, 0, 0, 12, y, {});
    WallAlongZ(s, xs[1], 0, 12, y, {3, 9});
    WallAlongZ(s, xs[2], 0, 12, y, {3, 9});
    WallAlongZ(s, 16, 0, 12, y, {});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            // The same room is kept clear on both storeys, for the stairs below and their well
            // above.
            const bool stairsRoom = i == 2 && j == 0;
            Furnish(s, {xs[i], y, zs[j]}, {xs[i + 1], y, zs[j + 1]}, stairsRoom);
        }
}

}  // namespace

TriangleSoup HouseLevel() {
    TriangleSoup s;
    s.AddBox({-7, -0.5f, -7}, {23, -kSlab, 19});  // the yard, one step below the floor
    s.AddBox({0, -kSlab, 0}, {16, 0, 12});
    Storey(s, 0, true);
    // Fifteen steps of 0.2 by 0.28 from z 1.5 up to the upper floor, ending in its door at x 13.
    const float upper = kStorey + kSlab, stairsX0 = 12.2f, stairsX1 = 13.8f;
    for (int i = 0; i < 15; ++i)
        s.AddBox({stairsX0, 0, 1.5f + 0.28f * float(i)},
                 {stairsX1, 0.2f * float(i + 1), 1.78f + 0.28f * float(i)});
    // The upper slab leaves a well over the stairs.
    const float wellZ1 = 1.5f + 0.28f * 14;
    // Four boxes frame the well, x 12.1 to 13.9 and z 1.4 to 5.42. At its far end the slab starts
    // level with the last step, whose top is 15 * 0.2 = 3, the height of the upper floor.
    s.AddBox({0, kStorey, 0}, {stairsX0 - 0.1f, upper, 12});
    s.AddBox({stairsX1 + 0.1f, kStorey, 0}, {16, upper, 12});
    s.AddBox({stairsX0 - 0.1f, kStorey, wellZ1}, {stairsX1 + 0.1f, upper, 12});
    s.AddBox({stairsX0 - 0.1f, kStorey, 0}, {stairsX1 + 0.1f, upper, 1.4f});
    Storey(s, upper, false);
    s.AddBox({0, upper + kStorey, 0}, {16, upper + kStorey + kSlab, 12});  // the roof
    return s;
}

}  // namespace lk::test
