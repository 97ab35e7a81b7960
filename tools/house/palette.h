#pragma once
// The house's materials: the renderer's generated textures tinted per use. Colours are linear.
#include "tools/house/geometry.h"

namespace house::palette {

// Structure.
inline constexpr Surface kFloorboards{"wood", {0.55f, 0.38f, 0.24f, 1}, 1, 0.35f, 0.15f};
inline constexpr Surface kDarkFloorboards{"wood", {0.36f, 0.25f, 0.17f, 1}, 1, 0.3f, 0.12f};
inline constexpr Surface kAtticBoards{"wood", {0.52f, 0.42f, 0.3f, 1}, 1, 0.1f, 0.05f};
inline constexpr Surface kFloorTiles{"tiles", {0.62f, 0.6f, 0.55f, 1}, 1, 0.5f, 0.3f};
inline constexpr Surface kWallTiles{"tiles", {0.55f, 0.62f, 0.62f, 1}, 1, 0.6f, 0.35f};
inline constexpr Surface kConcrete{"concrete", {0.45f, 0.44f, 0.42f, 1}, 1, 0.1f, 0.05f};
inline constexpr Surface kBrick{"brick", {0.5f, 0.38f, 0.32f, 1}, 1, 0.1f, 0.05f};
inline constexpr Surface kGrass{"grass", {0.45f, 0.55f, 0.4f, 1}, 0.5f, 0.05f, 0.02f};
inline constexpr Surface kPlaster{"plaster", {0.72f, 0.7f, 0.66f, 1}, 1, 0.1f, 0.05f};
inline constexpr Surface kHallPaper{"wallpaper", {0.62f, 0.52f, 0.4f, 1}, 1, 0.15f, 0.05f};
inline constexpr Surface kUpperPaper{"wallpaper", {0.46f, 0.52f, 0.47f, 1}, 1, 0.15f, 0.05f};
inline constexpr Surface kExteriorPlaster{"plaster", {0.5f, 0.5f, 0.52f, 1}, 1, 0.1f, 0.05f};
inline constexpr Surface kRoof{"wood", {0.3f, 0.22f, 0.16f, 1}, 0.5f, 0.1f, 0.05f};
// Moonlight through the glass: a cold glow a little above the rooms' darkness, so the windows
// read as the way out of the house rather than as boards.
inline constexpr Surface kNightGlass{nullptr, {0.02f, 0.025f, 0.04f, 1}, 1, 0.9f,
                                     0.6f,    {0.035f, 0.05f, 0.09f, 1}};
inline constexpr Surface kWindowBars{"wood", {0.42f, 0.4f, 0.36f, 1}, 2, 0.3f, 0.1f};

// Furniture.
inline constexpr Surface kOak{"wood", {0.5f, 0.34f, 0.2f, 1}, 2, 0.4f, 0.2f};
inline constexpr Surface kWalnut{"wood", {0.3f, 0.19f, 0.12f, 1}, 2, 0.45f, 0.25f};
inline constexpr Surface kPaintedWood{"wood", {0.62f, 0.6f, 0.52f, 1}, 1, 0.3f, 0.15f};
inline constexpr Surface kRawPlanks{"wood", {0.45f, 0.36f, 0.26f, 1}, 1.5f, 0.05f, 0.02f};
// The inside of an open barrel, seen by whoever hides in it.
inline constexpr Surface kBarrelStaves{"wood", {0.45f, 0.36f, 0.26f, 1}, 1.5f, 0.05f, 0.02f, {0, 0, 0, 0},
                                       true};
inline constexpr Surface kSofaFabric{"fabric", {0.35f, 0.12f, 0.1f, 1}, 2, 0.05f, 0.02f};
// Patchwork quilts, draped over the beds' sides.
inline constexpr Surface kBlanket{"quilt", {0.15f, 0.19f, 0.3f, 1}, 1, 0.05f, 0.02f};
inline constexpr Surface kChildBlanket{"quilt", {0.36f, 0.29f, 0.11f, 1}, 1, 0.05f, 0.02f};
inline constexpr Surface kLinen{"fabric", {0.75f, 0.74f, 0.7f, 1}, 2, 0.05f, 0.02f};
inline constexpr Surface kRug{"carpet", {0.45f, 0.16f, 0.12f, 1}, 1, 0.02f, 0.01f};
inline constexpr Surface kBlueRug{"carpet", {0.16f, 0.2f, 0.35f, 1}, 1, 0.02f, 0.01f};
inline constexpr Surface kPorcelain{nullptr, {0.85f, 0.86f, 0.84f, 1}, 1, 0.8f, 0.6f};
inline constexpr Surface kIron{"metal", {0.3f, 0.3f, 0.32f, 1}, 1, 0.5f, 0.4f};
inline constexpr Surface kSteel{"metal", {0.6f, 0.62f, 0.64f, 1}, 1, 0.7f, 0.6f};
inline constexpr Surface kRust{"metal", {0.4f, 0.24f, 0.14f, 1}, 1, 0.2f, 0.1f};
inline constexpr Surface kCardboard{nullptr, {0.45f, 0.33f, 0.2f, 1}, 1, 0.05f, 0.02f};
// Rows of cloth-bound spines on the bookcases.
inline constexpr Surface kBooks{"books", {0.8f, 0.76f, 0.72f, 1}, 1, 0.15f, 0.05f};
// A cabinet's front: drawers with brass pulls.
inline constexpr Surface kDrawerFront{"drawers", {0.42f, 0.28f, 0.17f, 1}, 1, 0.4f, 0.2f};
inline constexpr Surface kSoot{nullptr, {0.05f, 0.045f, 0.04f, 1}, 1, 0.05f, 0.02f};
inline constexpr Surface kScreen{nullptr, {0.02f, 0.03f, 0.03f, 1}, 1, 0.9f, 0.8f, {0.01f, 0.02f, 0.025f, 1}};
inline constexpr Surface kFoliage{"grass", {0.12f, 0.2f, 0.1f, 1}, 1, 0.05f, 0.02f};
inline constexpr Surface kBark{"wood", {0.22f, 0.17f, 0.12f, 1}, 2, 0.05f, 0.02f};

// Glowing fittings: the bulbs and shades the point lights seem to come from.
inline constexpr Surface kWarmShade{"fabric", {0.8f, 0.65f, 0.4f, 1}, 2, 0.1f,
                                    0.05f,    {0.9f, 0.55f, 0.22f, 1}};
inline constexpr Surface kBulb{nullptr, {1, 0.9f, 0.7f, 1}, 1, 0.9f, 0.5f, {2.0f, 1.5f, 0.8f, 1}};
inline constexpr Surface kEmbers{nullptr, {0.3f, 0.08f, 0.02f, 1}, 1, 0.1f, 0.05f, {1.6f, 0.45f, 0.1f, 1}};
inline constexpr Surface kMoonGlow{nullptr, {0.5f, 0.55f, 0.65f, 1}, 1, 0.9f, 0.5f, {0.4f, 0.45f, 0.6f, 1}};

// The escape door's lamps before their puzzles light them: dull red glass with a faint glow of
// its own, so the three are seen from the far end of the hall, where no lamp reaches.
inline constexpr Surface kUnlitIndicator{nullptr, {0.3f, 0.06f, 0.05f, 1},  1, 0.9f,
                                         0.7f,    {0.14f, 0.025f, 0.02f, 1}};
// The escape door: painted steel, paler than the walls round it, so it reads as the way out.
inline constexpr Surface kEscapeDoorSteel{"metal", {0.5f, 0.52f, 0.5f, 1}, 1, 0.55f, 0.45f};

// Light colours.
inline constexpr Color kWarmLight{1.0f, 0.72f, 0.42f, 1};
inline constexpr Color kBulbLight{1.0f, 0.8f, 0.55f, 1};
inline constexpr Color kFireLight{1.0f, 0.5f, 0.2f, 1};
inline constexpr Color kColdLight{0.7f, 0.8f, 1.0f, 1};
inline constexpr Color kMoonLight{0.35f, 0.42f, 0.6f, 1};

}  // namespace house::palette
