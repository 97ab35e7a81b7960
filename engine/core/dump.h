#pragma once
#include <string>

namespace lk {

class World;

/// The scene as JSON: the frame, game time, real time and time scale; every object (path, name,
/// tag, layer, active), its world position and rotation, and every behaviour with its enabled
/// flag and all its reflected fields.
std::string DumpSceneJson(const World& world);
/// Writes DumpSceneJson to a file; false when it cannot be written.
bool WriteSceneDump(const World& world, const std::string& path);

}  // namespace lk
