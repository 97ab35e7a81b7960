#pragma once
// The floor plan of the house (docs/house.md draws it): levels, rooms and the holes between them.
// Rectangles run between wall centre lines; +Z is north, the front door faces south.
#include "tools/house/geometry.h"

namespace house::plan {

// Floor tops. A storey is 2.8 high to the ceiling under a 0.2 slab.
inline constexpr float kCellarY = -2.75f;
inline constexpr float kGroundY = 0;
inline constexpr float kUpperY = 3;
inline constexpr float kAtticY = 6;
inline constexpr float kStorey = 2.8f;
inline constexpr float kSlab = 0.2f;
inline constexpr float kOuterWall = 0.3f;
inline constexpr float kInnerWall = 0.2f;

// Ground floor.
inline constexpr Rect kHall{-2, -6, 2, 6};
inline constexpr Rect kLivingRoom{2, -6, 8, 6};
inline constexpr Rect kKitchen{-8, 0, -2, 6};
inline constexpr Rect kStoreroom{-8, -6, -5, 0};
inline constexpr Rect kCellarLanding{-5, -6, -2, -3.7f};
// Upper floor.
inline constexpr Rect kCorridor{-2, -6, 2, 6};
inline constexpr Rect kBedroom{2, 0, 8, 6};
inline constexpr Rect kNursery{2, -6, 8, 0};
inline constexpr Rect kBathroom{-8, 0, -2, 6};
inline constexpr Rect kStudy{-8, -6, -2, 0};
// Below and above.
inline constexpr Rect kCellar{-8, -3.7f, -2, 6};
inline constexpr Rect kAttic{-8, -2.5f, 8, 2.5f};
inline constexpr Rect kYard{-8, 6, 8, 16};

// Ways between levels: 12 risers of 0.25 up (treads 0.3, 40°), 11 down (treads 0.29, 41°).
inline constexpr Rect kMainStairs{0.7f, 0.5f, 1.9f, 4.1f};        // hall to corridor, climbing north
inline constexpr Rect kCellarStairs{-4.9f, -3.7f, -2.1f, -0.5f};  // landing to cellar, going down north
inline constexpr Rect kAtticHatch{-1.6f, -2.0f, -0.6f, -1.0f};    // corridor ceiling, the ladder below it
// Holes to fall through: the nursery's broken boards into the living room, the cellar well out of the level.
inline constexpr Rect kFloorGap{5.0f, -3.0f, 6.2f, -1.8f};
inline constexpr Rect kWell{-7.4f, -3.2f, -6.2f, -2.0f};
// The crawlway from the kitchen into the storeroom: 1.2 high, 1.0 wide, running south.
inline constexpr Rect kCrawlway{-7.85f, -3.0f, -6.85f, 0};
inline constexpr float kCrawlHeight = 1.2f;
// The lift's shaft from the cellar up to the kitchen, by the kitchen's west wall; it opens east.
inline constexpr Rect kLiftShaft{-6.4f, 3.6f, -5.2f, 4.8f};

// The player's spawn and teleport points stand this far above the hall floor (the body's pivot is
// at its feet), so a body put there settles without a fall worth a landing sound.
inline constexpr float kSpawnLift = 0.05f;

// Doorways, by their middle along the wall they pierce.
inline constexpr float kHallToLanding = -4.8f;       // x = -2
inline constexpr float kHallToKitchen = 2.7f;        // x = -2
inline constexpr float kHallToLivingSouth = -3.7f;   // x = 2
inline constexpr float kHallToLivingNorth = 5.0f;    // x = 2
inline constexpr float kLandingToStoreroom = -4.9f;  // x = -5, a shut door
inline constexpr float kCorridorToStudy = -3.7f;     // x = -2
inline constexpr float kCorridorToBathroom = 2.7f;   // x = -2
inline constexpr float kCorridorToNursery = -1.1f;   // x = 2
inline constexpr float kCorridorToBedroom = 5.0f;    // x = 2

}  // namespace house::plan
