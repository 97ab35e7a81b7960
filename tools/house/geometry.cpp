/*
 * Turns measurements in metres into child nodes of a scene tree, with nothing kept between calls
 * except what is added to the parent passed in. Walls, panes, slabs and stairs work out corner
 * pairs and hand them to Block, which converts them to a centre and size for Piece; Piece then
 * scales a unit mesh and attaches the renderer and, if solid, the collider. Lights, zones and
 * markers skip that path and build their nodes directly. Functions that return a node let the
 * caller add tags, components or children afterwards.
 */
#include "tools/house/geometry.h"

#include <algorithm>
#include <cmath>

namespace house {

void AddRenderer(Node& node, const char* mesh, const Surface& s) {
    Component& r = node.Add("MeshRenderer");
    r.Set("mesh", mesh).Set("color", Rgb(s.color));
    // Tiling only matters with a texture, so it is nested here; a plain colour ignores it.
    if (s.texture) {
        r.Set("texture", std::string("1ATextures/High/") + s.texture).Set("uvInMetres", true);
        if (s.tiling != 1)
            r.Set("tiling", "[" + Num(s.tiling) + ", " + Num(s.tiling) + "]");
    }
    r.Set("glossiness", s.glossiness).Set("specular", s.specular);
    if (s.doubleSided)
        r.Set("doubleSided", true);
    // Alpha is the switch for emission: an emissive colour with alpha 0 is not written at all.
    if (s.emission.a > 0)
        r.Set("emission", true).Set("emissionColor", Rgb(s.emission));
}

void AddObstacle(Node& node, Vec3 center, Vec3 size) {
    node.layer = "Obstacle";
    Component& c = node.Add("BoxCollider");
    // Centre and size are written only when they differ from zero and one, so the collider's own
    // defaults must stay at those values.
    if (center != Vec3(0))
        c.Set("center", center);
    if (size != Vec3(1))
        c.Set("size", size);
}

Node& Piece(Node& parent, std::string name, Shape shape, Vec3 centre, Vec3 size, const Surface& s,
            Solidity solidity, Vec3 euler) {
    Node& n = parent.Child(std::move(name), centre);
    n.rotation = euler;
    // The unit primitives: a box and a sphere 1 across, a cylinder and a tube 1 across and 2 tall.
    const bool round = shape == Shape::Cylinder || shape == Shape::Tube;
    const char* mesh = shape == Shape::Box      ? "box"
                       : shape == Shape::Sphere ? "sphere"
                       : shape == Shape::Tube   ? "tube"
                                                : "cylinder";
    // Halving Y makes up for the 2-tall round meshes: a cylinder asked to be 0.02 high gets a Y
    // scale of 0.01. The scale stays on the node, so children added to it are measured in
    // fractions of the piece, which Pane relies on.
    n.scale = round ? Vec3(size.x, size.y / 2, size.z) : size;
    AddRenderer(n, mesh, s);
    if (solidity == Solidity::Solid) {
        // The collider follows the object's scale, so it is the unit box (a cylinder's is 2 tall).
        AddObstacle(n, Vec3(0), round ? Vec3(1, 2, 1) : Vec3(1));
    }
    return n;
}

Node& Block(Node& parent, std::string name, Vec3 min, Vec3 max, const Surface& s, Solidity solidity) {
    return Piece(parent, std::move(name), Shape::Box, (min + max) * 0.5f, max - min, s, solidity);
}

Opening Door(float at) {
    return {at - kDoorWidth / 2, at + kDoorWidth / 2, 0, kDoorHeight};
}

Opening Window(float at, float width, float sill, float head) {
    return {at - width / 2, at + width / 2, sill, head};
}

namespace {

std::string PartName(const std::string& name, int index, bool split) {
    return split ? name + "_" + std::to_string(index) : name;
}

Vec3 AlongWall(Axis axis, float along, float at, float y) {
    return axis == Axis::X ? Vec3(along, y, at) : Vec3(at, y, along);
}

}  // namespace

// Sweeps along the wall with a cursor, adding full-height spans between openings and shorter ones
// below and above each. A wall from -2 to 2 with Door(0) gives -2 to -0.7, a lintel over -0.7 to
// 0.7 starting at y0 + 2.3, and 0.7 to 2. Openings are expected to lie within the wall and not
// overlap, as nothing is clipped.
void Wall(Node& parent, const std::string& name, Axis axis, float at, float from, float to, float y0,
          float y1, float thickness, const Surface& s, const std::vector<Opening>& openings) {
    std::vector<Opening> holes = openings;
    std::sort(holes.begin(), holes.end(), [](const Opening& a, const Opening& b) { return a.from < b.from; });
    struct Span {
        float a, b, lo, hi;
    };
    std::vector<Span> spans;
    float cursor = from;
    for (const Opening& o : holes) {
        if (o.from > cursor)
            spans.push_back({cursor, o.from, y0, y1});
        // Opening heights count from the wall's base, so a doorway, with bottom 0, gets no piece
        // beneath it.
        if (o.bottom > 0)
            spans.push_back({o.from, o.to, y0, y0 + o.bottom});
        if (y0 + o.top < y1)
            spans.push_back({o.from, o.to, y0 + o.top, y1});
        cursor = o.to;
    }
    if (cursor < to)
        spans.push_back({cursor, to, y0, y1});
    const float half = thickness / 2;
    int index = 1;
    for (const Span& sp : spans) {
        const Vec3 a = AlongWall(axis, sp.a, at - half, sp.lo), b = AlongWall(axis, sp.b, at + half, sp.hi);
        Block(parent, PartName(name, index++, spans.size() > 1), glm::min(a, b), glm::max(a, b), s);
    }
}

// Takes the same Opening as the wall, so `base` must equal that wall's y0 for the glass to fill
// the hole.
void Pane(Node& parent, const std::string& name, Axis axis, float at, float base, Opening o,
          const Surface& glass, const Surface& bars) {
    const float half = 0.05f;
    const Vec3 a = AlongWall(axis, o.from, at - half, base + o.bottom),
               b = AlongWall(axis, o.to, at + half, base + o.top);
    Node& pane = Block(parent, name, glm::min(a, b), glm::max(a, b), glass);
    // The glazing bars, a cross on both faces of the glass, as children of the pane (its unit
    // box): what makes a dark rectangle read as a window. Bars 4 cm wide, proud of the glass.
    const Vec3 size = glm::max(a, b) - glm::min(a, b);
    const float across = axis == Axis::X ? size.x : size.z, high = size.y;
    // The pane is scaled, so 4 cm has to be divided by its real width and height; both must be
    // above zero. The 1.6 depth on a pane 0.1 thick makes bars 0.16 deep, 3 cm proud on each side.
    const float barAcross = 0.04f / across, barHigh = 0.04f / high;
    const Vec3 mullion = axis == Axis::X ? Vec3(barAcross, 1, 1.6f) : Vec3(1.6f, 1, barAcross);
    const Vec3 transom = axis == Axis::X ? Vec3(1, barHigh, 1.6f) : Vec3(1.6f, barHigh, 1);
    Node& upright = pane.Child("Mullion", Vec3(0));
    upright.scale = mullion;
    AddRenderer(upright, "box", bars);
    Node& rail = pane.Child("Transom", Vec3(0, 0.12f, 0));
    rail.scale = transom;
    AddRenderer(rail, "box", bars);
}

void Slab(Node& parent, const std::string& name, Rect area, float top, float thickness, const Surface& s,
          const std::string& tag, Solidity solidity, const std::vector<Rect>& holes) {
    // Cut the area on every hole edge, keep the cells outside the holes, join them into strips
    // along X, then stack equal strips along Z.
    std::vector<float> xs{area.x0, area.x1}, zs{area.z0, area.z1};
    for (const Rect& h : holes) {
        // Clamping pulls the parts of a hole outside the area onto its border, where the duplicate
        // edges are then removed.
        xs.insert(xs.end(), {std::clamp(h.x0, area.x0, area.x1), std::clamp(h.x1, area.x0, area.x1)});
        zs.insert(zs.end(), {std::clamp(h.z0, area.z0, area.z1), std::clamp(h.z1, area.z0, area.z1)});
    }
    for (auto* v : {&xs, &zs}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    // True where floor remains. No hole edge crosses a cell, so testing its midpoint settles the
    // whole cell.
    auto covered = [&](size_t i, size_t j) {
        const float x = (xs[i] + xs[i + 1]) / 2, z = (zs[j] + zs[j + 1]) / 2;
        return std::none_of(holes.begin(), holes.end(),
                            [&](const Rect& h) { return x > h.x0 && x < h.x1 && z > h.z0 && z < h.z1; });
    };
    std::vector<Rect> pieces;
    for (size_t j = 0; j + 1 < zs.size(); ++j) {
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            if (!covered(i, j))
                continue;
            size_t end = i;
            // Cell end + 1 needs the edge at end + 2, hence the bound.
            while (end + 2 < xs.size() && covered(end + 1, j))
                ++end;
            const Rect strip{xs[i], zs[j], xs[end + 1], zs[j + 1]};
            // Exact float comparison works because the strips copy their edges from the same xs
            // and zs. An area 0 to 4 square with a hole from 1 to 2 both ways ends as four boxes:
            // a full strip, one on each side of the hole, and another full strip.
            auto above = std::find_if(pieces.begin(), pieces.end(), [&](const Rect& p) {
                return p.x0 == strip.x0 && p.x1 == strip.x1 && p.z1 == strip.z0;
            });
            if (above != pieces.end())
                above->z1 = strip.z1;
            else
                pieces.push_back(strip);
            i = end;
        }
    }
    int index = 1;
    for (const Rect& p : pieces) {
        Node& n = Block(parent, PartName(name, index++, pieces.size() > 1), Vec3(p.x0, top - thickness, p.z0),
                        Vec3(p.x1, top, p.z1), s, solidity);
        n.tag = tag;
    }
}

// Each step is a box reaching from `base` up to its own top, so there is no gap under the flight.
// `steps` must be positive.
void Stairs(Node& parent, const std::string& name, Rect footprint, Heading heading, float base, float rise,
            int steps, const Surface& s, const std::string& tag) {
    const bool alongZ = heading == Heading::North || heading == Heading::South;
    const bool positive = heading == Heading::North || heading == Heading::East;
    const float start =
        alongZ ? (positive ? footprint.z0 : footprint.z1) : (positive ? footprint.x0 : footprint.x1);
    const float run = alongZ ? footprint.z1 - footprint.z0 : footprint.x1 - footprint.x0;
    // Negative when climbing towards -Z or -X, so a step's edges come out reversed and are sorted
    // before Block takes max - min as the size.
    const float tread = run / float(steps) * (positive ? 1.0f : -1.0f);
    for (int i = 0; i < steps; ++i) {
        const float a = start + tread * float(i), b = start + tread * float(i + 1);
        const float lo = std::min(a, b), hi = std::max(a, b);
        const float topY = base + rise * float(i + 1) / float(steps);
        const Vec3 min = alongZ ? Vec3(footprint.x0, base, lo) : Vec3(lo, base, footprint.z0);
        const Vec3 max = alongZ ? Vec3(footprint.x1, topY, hi) : Vec3(hi, topY, footprint.z1);
        Block(parent, name + "_" + std::to_string(i + 1), min, max, s).tag = tag;
    }
}

Node& PointLight(Node& parent, const std::string& name, Vec3 at, Color color, float intensity, float range) {
    Node& n = parent.Child(name, at);
    n.Add("Light")
        .Set("lightType", "point")
        .Set("color", Rgb(color))
        .Set("intensity", intensity)
        .Set("range", range);
    return n;
}

// The node is left unscaled, so the collider's size is in metres. AddObstacle is not used because
// it would put the zone on the obstacle layer.
Node& Zone(Node& parent, const std::string& name, const std::string& tag, Vec3 min, Vec3 max) {
    Node& n = parent.Child(name, (min + max) * 0.5f);
    n.tag = tag;
    n.layer = "IgnoreRaycast";
    n.Add("BoxCollider").Set("isTrigger", true).Set("size", max - min);
    return n;
}

Node& Marker(Node& parent, const std::string& name, Vec3 at, const std::string& tag, float yaw) {
    Node& n = parent.Child(name, at);
    n.tag = tag;
    n.rotation = Vec3(0, yaw, 0);
    return n;
}

}  // namespace house
