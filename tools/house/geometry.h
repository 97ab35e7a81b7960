#pragma once
// Building blocks of the house: textured boxes and primitives, walls with openings, floor slabs
// with holes, stairs, lights, trigger volumes and empty markers. Every solid piece carries a box
// collider on the "Obstacle" layer; floors carry the tag of their footstep sound.
#include <string>
#include <vector>

#include "tools/house/scene_tree.h"

namespace house {

/// How a piece looks: a generated texture (by name, see docs/render.md) tinted by `color`, or a
/// plain colour; `tiling` repeats the texture per metre along each face.
struct Surface {
    const char* texture = nullptr;
    Color color{1, 1, 1, 1};
    float tiling = 1;
    float glossiness = 0.2f;
    float specular = 0.1f;
    Color emission{0, 0, 0, 0};  // alpha 0: not emissive
    bool doubleSided = false;    // seen from inside too (a barrel's staves)
};

/// An axis-aligned rectangle on the ground plane.
struct Rect {
    float x0, z0, x1, z1;
    float CentreX() const { return (x0 + x1) / 2; }
    float CentreZ() const { return (z0 + z1) / 2; }
};

enum class Solidity { Visual, Solid };
enum class Shape { Box, Cylinder, Sphere, Tube };  // a tube is a cylinder without its ends

/// The MeshRenderer of a surface.
void AddRenderer(Node& node, const char* mesh, const Surface& s);
/// A box collider of `size` around `center` (object-local) on the obstacle layer.
void AddObstacle(Node& node, Vec3 center, Vec3 size);

/// A primitive `size` metres across (a cylinder or tube stands along Y), centred at `centre`, turned by
/// `euler`.
Node& Piece(Node& parent, std::string name, Shape shape, Vec3 centre, Vec3 size, const Surface& s,
            Solidity solidity = Solidity::Visual, Vec3 euler = Vec3(0));
/// An axis-aligned box between two corners.
Node& Block(Node& parent, std::string name, Vec3 min, Vec3 max, const Surface& s,
            Solidity solidity = Solidity::Solid);

/// A hole through a wall: `from`..`to` along the wall (world coordinates), `bottom`..`top` above its base.
struct Opening {
    float from, to, bottom, top;
};
inline constexpr float kDoorWidth = 1.4f;
inline constexpr float kDoorHeight = 2.3f;
/// A doorway of the standard size centred at `at` along the wall.
Opening Door(float at);
/// A window of `width` centred at `at`, from sill to head height.
Opening Window(float at, float width = 1.2f, float sill = 0.9f, float head = 2.1f);

enum class Axis { X, Z };
/// A straight wall along `axis` at the other coordinate `at`, from `from` to `to`, between heights
/// y0 and y1, split around its openings. Pieces are named name, or name_1, name_2... when split.
void Wall(Node& parent, const std::string& name, Axis axis, float at, float from, float to, float y0,
          float y1, float thickness, const Surface& s, const std::vector<Opening>& openings = {});

/// A pane filling `opening` of a wall along `axis` at `at` whose base is at `base`, crossed by
/// glazing bars of `bars`; it blocks like the wall.
void Pane(Node& parent, const std::string& name, Axis axis, float at, float base, Opening opening,
          const Surface& glass, const Surface& bars);

/// A slab whose top is at `top`, covering `area` except `holes`, cut into as few boxes as the holes
/// allow. Solid slabs are floors: they carry `tag` (may be empty).
void Slab(Node& parent, const std::string& name, Rect area, float top, float thickness, const Surface& s,
          const std::string& tag, Solidity solidity, const std::vector<Rect>& holes = {});

enum class Heading { North, South, East, West };  // +Z, -Z, +X, -X
/// A flight of solid steps filling `footprint`, climbing from `base` by `rise` towards `heading`
/// in `steps` equal risers; the last step's top is level with the floor it leads to.
void Stairs(Node& parent, const std::string& name, Rect footprint, Heading heading, float base, float rise,
            int steps, const Surface& s, const std::string& tag);

/// A point light; the fitting that seems to give it is furniture.
Node& PointLight(Node& parent, const std::string& name, Vec3 at, Color color, float intensity, float range);
/// A trigger volume between two corners, on the layer rays ignore.
Node& Zone(Node& parent, const std::string& name, const std::string& tag, Vec3 min, Vec3 max);
/// An empty object marking a place.
Node& Marker(Node& parent, const std::string& name, Vec3 at, const std::string& tag = "", float yaw = 0);

}  // namespace house
