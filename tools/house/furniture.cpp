/*
 * Builds the house's furniture as nodes with simple shapes under them. A builder makes a root at
 * floor, tabletop, wall or ceiling level, then adds parts in the root's local space, where +Z is
 * the front of a piece that has one. Most roots get one obstacle box from Root; shelves block
 * board by board, while table lamps, pendant lamps, rugs and pictures get no such box. Builders
 * that return a Placement also work out a resting point for an item, already turned with the
 * piece, which callers use to set things on it.
 */
#include "tools/house/furniture.h"

#include <cmath>

#include "tools/house/palette.h"

namespace house {

namespace {

using namespace palette;

// A furniture root: placed and turned, blocking within `bounds` (local, from the floor up).
Node& Root(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 bounds) {
    Node& n = parent.Child(name, at);
    n.rotation = Vec3(0, yaw, 0);
    // The root's origin lies on the floor, so the box is raised by half its height to stand there.
    // It does not follow the parts: whatever reaches past `bounds` is outside the box.
    AddObstacle(n, Vec3(0, bounds.y / 2, 0), bounds);
    return n;
}

Node& Part(Node& root, const std::string& name, Vec3 centre, Vec3 size, const Surface& s,
           Shape shape = Shape::Box) {
    return Piece(root, name, shape, centre, size, s);
}

// A local point of a turned root in world coordinates (a positive yaw turns +Z towards +X).
Vec3 WorldPoint(const Node& root, Vec3 local) {
    // Only the root's own position and yaw enter, so the result is in world coordinates only while
    // the parent itself is neither moved nor turned. At yaw 180 a local (0.4, 1.075, 0.05) becomes
    // an offset of (-0.4, 1.075, -0.05).
    const float yaw = glm::radians(root.rotation.y), c = std::cos(yaw), s = std::sin(yaw);
    return root.position + Vec3(local.x * c + local.z * s, local.y, -local.x * s + local.z * c);
}

void Legs(Node& root, Vec3 size, float inset, float thickness, const Surface& s) {
    // The inset runs from the edge to the leg's middle, not to its face. For a table 1.8 wide and
    // an inset of 0.08 the legs stand at x = ±0.82.
    const float x = size.x / 2 - inset, z = size.z / 2 - inset;
    int i = 1;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            Part(root, "Leg" + std::to_string(i++), Vec3(sx * x, size.y / 2, sz * z),
                 Vec3(thickness, size.y, thickness), s);
}

}  // namespace

// The given height includes the top, so the legs are shortened by its thickness: at 0.9 high the
// legs are 0.85 and the top fills the last 0.05. The returned point is the middle of the upper
// face.
Placement Table(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, const Surface& wood) {
    Node& n = Root(parent, name, at, yaw, size);
    const float top = 0.05f;
    Part(n, "Top", Vec3(0, size.y - top / 2, 0), Vec3(size.x, top, size.z), wood);
    Legs(n, Vec3(size.x, size.y - top, size.z), 0.08f, 0.07f, wood);
    return {&n, WorldPoint(n, Vec3(0, size.y, 0))};
}

Node& Chair(Node& parent, const std::string& name, Vec3 at, float yaw, const Surface& wood) {
    Node& n = Root(parent, name, at, yaw, Vec3(0.45f, 0.95f, 0.45f));
    Part(n, "Seat", Vec3(0, 0.45f, 0), Vec3(0.45f, 0.05f, 0.45f), wood);
    Part(n, "Back", Vec3(0, 0.72f, -0.2f), Vec3(0.45f, 0.5f, 0.04f), wood);
    // Two side frames stand in for four legs: half the parts, the same outline.
    for (float sx : {-1.0f, 1.0f})
        Part(n, sx < 0 ? "LeftFrame" : "RightFrame", Vec3(sx * 0.2f, 0.22f, 0), Vec3(0.04f, 0.44f, 0.4f),
             wood);
    return n;
}

// The head is at local -Z. The obstacle is only 0.6 high, so the headboard, which reaches 1.1,
// stands above it.
Node& Bed(Node& parent, const std::string& name, Vec3 at, float yaw, float width, const Surface& blanket) {
    const float length = 2.05f;
    Node& n = Root(parent, name, at, yaw, Vec3(width, 0.6f, length));
    Part(n, "Frame", Vec3(0, 0.2f, 0), Vec3(width, 0.3f, length), kWalnut);
    Part(n, "Mattress", Vec3(0, 0.45f, 0.05f), Vec3(width - 0.1f, 0.2f, length - 0.15f), kLinen);
    // The quilt hangs over the mattress's sides and foot, down to the frame.
    Part(n, "Blanket", Vec3(0, 0.45f, 0.28f), Vec3(width + 0.03f, 0.29f, length - 0.52f), blanket);
    // Spans z from -0.9 to -0.55, while the quilt begins at -0.485, so the two do not overlap. Its
    // underside at 0.54 sinks 1 cm into the mattress, leaving no gap.
    Part(n, "Pillow", Vec3(0, 0.6f, -length / 2 + 0.3f), Vec3(width * 0.7f, 0.12f, 0.35f), kLinen);
    Part(n, "Headboard", Vec3(0, 0.55f, -length / 2 + 0.03f), Vec3(width, 1.1f, 0.06f), kWalnut);
    return n;
}

Node& Sofa(Node& parent, const std::string& name, Vec3 at, float yaw, float width, const Surface& fabric) {
    Node& n = Root(parent, name, at, yaw, Vec3(width, 0.85f, 0.9f));
    // The seat and the back give up 0.3 of the width to the two arms of 0.15, so the width must be
    // above 0.3. At 1.0 the seat is 0.7 wide and the arms are centred at ±0.425.
    Part(n, "Seat", Vec3(0, 0.23f, 0.05f), Vec3(width - 0.3f, 0.46f, 0.8f), fabric);
    Part(n, "Back", Vec3(0, 0.55f, -0.33f), Vec3(width - 0.3f, 0.6f, 0.24f), fabric);
    for (float sx : {-1.0f, 1.0f})
        Part(n, sx < 0 ? "LeftArm" : "RightArm", Vec3(sx * (width / 2 - 0.075f), 0.3f, 0),
             Vec3(0.15f, 0.6f, 0.9f), fabric);
    return n;
}

Node& Wardrobe(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, const Surface& wood) {
    Node& n = Root(parent, name, at, yaw, size);
    // The body stops 4 cm short of the front of the bounds to make room for the doors. Each door
    // is 3 cm narrower than half the width: at 1.2 wide they are 0.57 each, with 3 cm between
    // them.
    Part(n, "Body", Vec3(0, size.y / 2, -0.02f), Vec3(size.x, size.y, size.z - 0.04f), wood);
    for (float sx : {-1.0f, 1.0f})
        Part(n, sx < 0 ? "LeftDoor" : "RightDoor",
             Vec3(sx * size.x / 4, size.y / 2 + 0.05f, size.z / 2 - 0.02f),
             Vec3(size.x / 2 - 0.03f, size.y - 0.2f, 0.03f), kWalnut);
    // Both handles in one bar, split by the doors' gap.
    Part(n, "Handles", Vec3(0, size.y * 0.52f, size.z / 2 + 0.01f), Vec3(0.15f, 0.18f, 0.02f), kSteel);
    return n;
}

// Needs at least two levels for the returned point to lie on a board; with one, `second` stays
// zero and the point is the root's own position.
Placement Shelf(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, int levels,
                const Surface& wood, const Surface& goods) {
    // Open shelves block with their boards, not with one box round them, so things lie on the boards.
    Node& n = parent.Child(name, at);
    n.rotation = Vec3(0, yaw, 0);
    auto board = [&](const std::string& part, Vec3 centre, Vec3 extent) {
        Piece(n, part, Shape::Box, centre, extent, wood, Solidity::Solid);
    };
    for (float sx : {-1.0f, 1.0f})
        board(sx < 0 ? "LeftSide" : "RightSide", Vec3(sx * (size.x / 2 - 0.02f), size.y / 2, 0),
              Vec3(0.04f, size.y, size.z));
    board("Back", Vec3(0, size.y / 2, -size.z / 2 + 0.01f), Vec3(size.x - 0.08f, size.y, 0.02f));
    // Boards start 0.06 above the floor and rise by this gap, so the last one lies below the full
    // height. At 2.0 high with 4 levels they are at 0.06, 0.56, 1.06 and 1.56, and the free one is
    // the third.
    const float gap = size.y / float(levels);
    Vec3 second(0);
    for (int i = 0; i < levels; ++i) {
        const float y = 0.06f + gap * float(i);
        board("Board" + std::to_string(i + 1), Vec3(0, y, 0), Vec3(size.x - 0.08f, 0.03f, size.z));
        if (i == levels - 2)
            second = Vec3(size.x * 0.25f, y + 0.015f, 0.05f);
        // Goods on every other board, leaving the second from the top free for an item.
        if (i % 2 == 0 && i != levels - 2)
            Part(n, "Goods" + std::to_string(i + 1), Vec3(-size.x * 0.1f, y + 0.015f + gap * 0.3f, 0.02f),
                 Vec3(size.x * 0.65f, gap * 0.6f, size.z * 0.75f), goods);
    }
    return {&n, WorldPoint(n, second)};
}

// Takes its item spot from Shelf, on the board below the top one, so the added books do not cover
// it.
Placement Bookcase(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, int levels,
                   const Surface& wood) {
    Placement shelf = Shelf(parent, name, at, yaw, size, levels, wood, kBooks);
    // Repeats Shelf's board heights plus half a board's thickness, so a change to the spacing
    // there must be made here too. At 2.0 high with 4 levels this gives 1.575, and the books reach
    // 1.875.
    const float gap = size.y / float(levels), top = 0.06f + gap * float(levels - 1) + 0.015f;
    Part(*shelf.node, "TopBooks", Vec3(size.x * 0.08f, top + gap * 0.3f, 0.02f),
         Vec3(size.x * 0.7f, gap * 0.6f, size.z * 0.75f), kBooks);
    return shelf;
}

Placement Cabinet(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, const Surface& wood) {
    Node& n = Root(parent, name, at, yaw, size);
    Part(n, "Body", Vec3(0, size.y / 2, 0), size, wood);
    Part(n, "Front", Vec3(0, size.y / 2, size.z / 2 + 0.01f), Vec3(size.x - 0.08f, size.y - 0.12f, 0.02f),
         kDrawerFront);
    return {&n, WorldPoint(n, Vec3(0, size.y, 0))};
}

Node& Bathtub(Node& parent, const std::string& name, Vec3 at, float yaw) {
    const Vec3 size(0.8f, 0.6f, 1.7f);
    Node& n = Root(parent, name, at, yaw, size);
    Part(n, "Shell", Vec3(0, 0.3f, 0), size, kPorcelain);
    // The tub is not really hollow: this darker slab rises 1 cm above the shell's top face, so it
    // shows, and leaves a rim 8 cm wide along the sides.
    Part(n, "Hollow", Vec3(0, 0.56f, 0), Vec3(0.64f, 0.1f, 1.5f),
         Surface{nullptr, {0.35f, 0.38f, 0.4f, 1}, 1, 0.9f, 0.7f});
    Part(n, "Tap", Vec3(0, 0.72f, -0.78f), Vec3(0.05f, 0.25f, 0.05f), kSteel, Shape::Cylinder);
    return n;
}

Node& Toilet(Node& parent, const std::string& name, Vec3 at, float yaw) {
    Node& n = Root(parent, name, at, yaw, Vec3(0.45f, 0.8f, 0.7f));
    Part(n, "Bowl", Vec3(0, 0.2f, 0.08f), Vec3(0.4f, 0.4f, 0.5f), kPorcelain, Shape::Cylinder);
    Part(n, "Tank", Vec3(0, 0.6f, -0.25f), Vec3(0.42f, 0.4f, 0.18f), kPorcelain);
    return n;
}

Placement Basin(Node& parent, const std::string& name, Vec3 at, float yaw) {
    Node& n = Root(parent, name, at, yaw, Vec3(0.6f, 0.9f, 0.45f));
    Part(n, "Pedestal", Vec3(0, 0.38f, -0.05f), Vec3(0.16f, 0.76f, 0.16f), kPorcelain, Shape::Cylinder);
    Part(n, "Bowl", Vec3(0, 0.83f, 0), Vec3(0.6f, 0.14f, 0.45f), kPorcelain);
    // Hangs above the obstacle, which ends at 0.9, and close to its back face, so the basin's
    // local -Z side belongs against a wall.
    Part(n, "Mirror", Vec3(0, 1.55f, -0.21f), Vec3(0.5f, 0.65f, 0.02f),
         Surface{nullptr, {0.3f, 0.35f, 0.38f, 1}, 1, 1, 1});
    return {&n, WorldPoint(n, Vec3(0.2f, 0.9f, 0.1f))};
}

Placement Stove(Node& parent, const std::string& name, Vec3 at, float yaw) {
    Node& n = Root(parent, name, at, yaw, Vec3(0.7f, 0.9f, 0.65f));
    Part(n, "Body", Vec3(0, 0.43f, 0), Vec3(0.7f, 0.86f, 0.65f),
         Surface{nullptr, {0.7f, 0.68f, 0.62f, 1}, 1, 0.6f, 0.4f});
    Part(n, "Hob", Vec3(0, 0.875f, 0), Vec3(0.66f, 0.03f, 0.6f), kIron);
    Part(n, "OvenDoor", Vec3(0, 0.4f, 0.33f), Vec3(0.55f, 0.45f, 0.02f), kSoot);
    Part(n, "Pot", Vec3(-0.15f, 0.99f, 0.1f), Vec3(0.25f, 0.2f, 0.25f), kSteel, Shape::Cylinder);
    // On the hob's surface at 0.89, in the corner diagonally opposite the pot, so an item placed
    // here does not stand inside it.
    return {&n, WorldPoint(n, Vec3(0.16f, 0.89f, -0.1f))};
}

Placement Counter(Node& parent, const std::string& name, Vec3 at, float yaw, float length) {
    Node& n = Root(parent, name, at, yaw, Vec3(length, 0.9f, 0.6f));
    Part(n, "Base", Vec3(0, 0.43f, -0.02f), Vec3(length, 0.86f, 0.56f), kPaintedWood);
    // Reaches 5 cm past the base in front but only 1 cm behind, and its upper face at 0.9 is the
    // height of the returned point.
    Part(n, "Worktop", Vec3(0, 0.88f, 0), Vec3(length + 0.02f, 0.04f, 0.62f), kOak);
    return {&n, WorldPoint(n, Vec3(length * 0.25f, 0.9f, 0.05f))};
}

Node& Fridge(Node& parent, const std::string& name, Vec3 at, float yaw) {
    Node& n = Root(parent, name, at, yaw, Vec3(0.65f, 1.8f, 0.65f));
    Part(n, "Body", Vec3(0, 0.9f, 0), Vec3(0.65f, 1.8f, 0.65f),
         Surface{nullptr, {0.75f, 0.75f, 0.7f, 1}, 1, 0.6f, 0.4f});
    Part(n, "Handle", Vec3(0.25f, 1.1f, 0.34f), Vec3(0.03f, 0.5f, 0.03f), kSteel);
    return n;
}

Node& Barrel(Node& parent, const std::string& name, Vec3 at, float scale) {
    // Everything follows the scale except the hoop's extra 0.02 of width, which keeps the band 1
    // cm proud of the staves at every size. At 0.85 the barrel is 0.595 wide and 0.85 high.
    const float r = 0.35f * scale, h = 1.0f * scale;
    Node& n = Root(parent, name, at, 0, Vec3(2 * r, h, 2 * r));
    Part(n, "Staves", Vec3(0, h / 2, 0), Vec3(2 * r, h, 2 * r), kRawPlanks, Shape::Cylinder);
    // One iron band round the belly; a tube, so it has no lid of its own to show.
    Part(n, "Hoop", Vec3(0, h * 0.62f, 0), Vec3(2 * r + 0.02f, 0.07f * scale, 2 * r + 0.02f), kRust,
         Shape::Tube);
    return n;
}

// Unlike Barrel, only the height varies. The obstacle still fills the whole cylinder's box,
// although the shape is open inside.
Node& OpenBarrel(Node& parent, const std::string& name, Vec3 at, float height) {
    const float r = 0.35f;
    Node& n = Root(parent, name, at, 0, Vec3(2 * r, height, 2 * r));
    // No lid and staves drawn from both sides: from inside, the wall all round and the room
    // over the rim.
    Part(n, "Staves", Vec3(0, height / 2, 0), Vec3(2 * r, height, 2 * r), kBarrelStaves, Shape::Tube);
    Part(n, "Hoop", Vec3(0, height * 0.62f, 0), Vec3(2 * r + 0.02f, 0.07f, 2 * r + 0.02f), kRust,
         Shape::Tube);
    return n;
}

Placement Crate(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, const Surface& s) {
    Node& n = Root(parent, name, at, yaw, size);
    Part(n, "Box", Vec3(0, size.y / 2, 0), size, s);
    // The point is turned, but it carries no orientation: offsets a caller adds to it run along
    // the world's axes, not along the crate's sides.
    return {&n, WorldPoint(n, Vec3(0, size.y, 0))};
}

Node& Fireplace(Node& parent, const std::string& name, Vec3 at, float yaw) {
    Node& n = Root(parent, name, at, yaw, Vec3(1.6f, 1.2f, 0.5f));
    for (float sx : {-1.0f, 1.0f})
        Part(n, sx < 0 ? "LeftPier" : "RightPier", Vec3(sx * 0.6f, 0.5f, 0), Vec3(0.4f, 1.0f, 0.5f), kBrick);
    Part(n, "Lintel", Vec3(0, 0.9f, 0), Vec3(0.8f, 0.2f, 0.5f), kBrick);
    Part(n, "Mantel", Vec3(0, 1.05f, 0.03f), Vec3(1.75f, 0.1f, 0.6f), kWalnut);
    // Fills the 0.8 between the piers up to the lintel, but its front stops at z = 0.01 while the
    // piers reach 0.25, which leaves a recess for the fire.
    Part(n, "Firebox", Vec3(0, 0.4f, -0.12f), Vec3(0.8f, 0.8f, 0.26f), kSoot);
    // Their top is at 0.11, and the flames start 1 cm above it.
    Part(n, "Embers", Vec3(0, 0.06f, 0.02f), Vec3(0.55f, 0.1f, 0.3f), kEmbers);
    // Two tongues of flame over the embers, apart, so the fire is never one still shape.
    for (float sx : {-1.0f, 1.0f})
        n.Child(sx < 0 ? "FlamesLeft" : "FlamesRight", Vec3(sx * 0.13f, 0.12f, 0.02f))
            .Add("ParticleEmitter")
            .Set("preset", "fire")
            .Set("size", 2.6f)
            .Set("rate", 1.2f);
    return n;
}

Node& FloorLamp(Node& parent, const std::string& name, Vec3 at) {
    Node& n = Root(parent, name, at, 0, Vec3(0.4f, 1.7f, 0.4f));
    Part(n, "Pole", Vec3(0, 0.75f, 0), Vec3(0.04f, 1.5f, 0.04f), kIron, Shape::Cylinder);
    Part(n, "Shade", Vec3(0, 1.55f, 0), Vec3(0.4f, 0.3f, 0.4f), kWarmShade, Shape::Cylinder);
    return n;
}

// Its origin is the foot of the stand, so it can be put straight at a Placement's top. Like the
// other lamps here it is only a shape; the light is a separate node.
Node& TableLamp(Node& parent, const std::string& name, Vec3 at) {
    Node& n = parent.Child(name, at);
    Part(n, "Stand", Vec3(0, 0.12f, 0), Vec3(0.1f, 0.24f, 0.1f), kIron, Shape::Cylinder);
    Part(n, "Shade", Vec3(0, 0.32f, 0), Vec3(0.26f, 0.2f, 0.26f), kWarmShade, Shape::Cylinder);
    return n;
}

// Hangs down from its origin on the ceiling. The shade and the bulb both begin 1 cm above the
// cord's end, so no gap shows whatever the drop.
Node& PendantLamp(Node& parent, const std::string& name, Vec3 ceiling, float drop, bool shaded) {
    Node& n = parent.Child(name, ceiling);
    Part(n, "Cord", Vec3(0, -drop / 2, 0), Vec3(0.015f, drop, 0.015f), kSoot, Shape::Cylinder);
    if (shaded)
        Part(n, "Shade", Vec3(0, -drop - 0.08f, 0), Vec3(0.45f, 0.18f, 0.45f), kWarmShade, Shape::Cylinder);
    else
        Part(n, "Bulb", Vec3(0, -drop - 0.05f, 0), Vec3(0.1f, 0.12f, 0.1f), kBulb, Shape::Sphere);
    return n;
}

Node& Rug(Node& parent, const std::string& name, Rect area, float floorY, const Surface& s) {
    // The area is given in the parent's coordinates with no turn. It is only visual, so its 12 mm
    // edge is nothing to collide with.
    return Block(parent, name, Vec3(area.x0, floorY, area.z0), Vec3(area.x1, floorY + 0.012f, area.z1), s,
                 Solidity::Visual);
}

Node& Picture(Node& parent, const std::string& name, Vec3 centre, Vec3 facing, float width, float height,
              Color art) {
    // Thin along the wall's normal, wide along the wall.
    const Vec3 size = facing.x != 0 ? Vec3(0.03f, height, width) : Vec3(width, height, 0.03f);
    // `centre` lies on the wall's surface and `facing` is a unit vector along X or Z, pointing
    // into the room. Moving by half the frame's thickness sets its back against the wall.
    Node& n = Piece(parent, name, Shape::Box, centre + facing * 0.015f, size, kWalnut);
    const Vec3 inner = facing.x != 0 ? Vec3(0.01f, height - 0.08f, width - 0.08f)
                                     : Vec3(width - 0.08f, height - 0.08f, 0.01f);
    // The canvas lives in the frame's scaled space: 2 cm in front of the frame's middle, 3 cm thick.
    Node& canvas = n.Child("Canvas", facing * (0.02f / 0.03f));
    // Dividing by the frame's size cancels the scale the canvas inherits. For a width of 0.6 the
    // canvas gets 0.52 / 0.6, so it comes out 0.52 wide with a 4 cm border each side; both
    // dimensions must therefore exceed 0.08.
    canvas.scale = inner / size;
    AddRenderer(canvas, "box", Surface{"fabric", art, 3, 0.3f, 0.1f});
    return n;
}

}  // namespace house
