#pragma once
// Reading the module's two small YAML files (the build settings and the stand-in's script) with
// errors that name the file and the line.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/ads/types.h"
#include "engine/core/scene_file.h"

namespace YAML {
class Node;
}

namespace lk::ads {

/// A bad value: thrown by the readers below, turned into "file:line: message" by ReadYamlFile.
struct YamlValueError {
    int line = 0;
    std::string message;
};

/// A key a mapping may hold and how its value is read.
struct YamlKey {
    std::string_view name;
    std::function<void(const YAML::Node& value)> read;
    bool required = false;
};

/// Parses the file and hands its root to `read`; false with `error` filled on any problem.
bool ReadYamlFile(const std::string& path, const std::function<void(const YAML::Node&)>& read,
                  ContentError& error);
/// Reads a mapping (an empty document counts as an empty one) whose keys must be among `keys`.
void ReadMapping(const YAML::Node& node, std::span<const YamlKey> keys);
float ReadSeconds(const YAML::Node& node);  // a number of seconds >= 0, or "never"
bool ReadBool(const YAML::Node& node);
std::string ReadString(const YAML::Node& node);
AdErrorCode ReadErrorCode(const YAML::Node& node);

}  // namespace lk::ads
