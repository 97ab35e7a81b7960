/*
 * Defines tag texts as compile-time string views over literals, so they need no set-up at start
 * and never dangle. Being inline, each constant is one object shared by all the sources that
 * include the header. The quoted text is what has to agree with the scene's tags; a constant's own
 * name matters only to code.
 */
#pragma once
// The scene tags game code compares against, spelled once. content/project.yaml declares them.
#include <string_view>

namespace lk::tags {

// Arrow::OnTriggerEnter compares with the literal text, so a new spelling has to be made there
// too.
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kMainCamera = "MainCamera";
inline constexpr std::string_view kInteractable = "Interactable";
inline constexpr std::string_view kShootable = "Shootable";
inline constexpr std::string_view kLadder = "Ladder";
inline constexpr std::string_view kWindow = "Window";
inline constexpr std::string_view kDoor = "Door";
inline constexpr std::string_view kHatch = "Hatch";
inline constexpr std::string_view kSafeZone = "SafeZone";
inline constexpr std::string_view kSquatZone = "SquatZone";
inline constexpr std::string_view kNormalStandZone = "NormalStandZone";
inline constexpr std::string_view kButtonA = "ButtonA";
inline constexpr std::string_view kButtonB = "ButtonB";
// Numbered tags are separate strings: equality with one never matches its sibling.
inline constexpr std::string_view kValveTrigger1 = "ValveTrigger1";
inline constexpr std::string_view kValveTrigger2 = "ValveTrigger2";
inline constexpr std::string_view kPart1 = "Part1";
inline constexpr std::string_view kPart2 = "Part2";
inline constexpr std::string_view kPart3 = "Part3";
inline constexpr std::string_view kGare1 = "Gare1";
inline constexpr std::string_view kGare2 = "Gare2";
inline constexpr std::string_view kGare3 = "Gare3";

// Floors: any other tag under the player's feet counts as grass.
inline constexpr std::string_view kGrass = "Grass";
inline constexpr std::string_view kWood = "Wood";
inline constexpr std::string_view kStone = "Stone";

}  // namespace lk::tags
