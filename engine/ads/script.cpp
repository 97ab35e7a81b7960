/*
 * Reads an AdScript from a YAML file. Each mapping is described by a table that pairs a key with a
 * function storing its value, and ReadMapping works through the node with that table. The root
 * table hands the nested format and banner nodes to readers built the same way.
 */
#include "engine/ads/script.h"

#include <yaml-cpp/yaml.h>

#include <array>

#include "engine/ads/yaml_reader.h"

namespace lk {

namespace {

using ads::YamlKey;

// Each function writes one field, so a field whose function is not run keeps the default it had in
// f. When adding a key, raise the array's size too: a size larger than the list leaves blank
// entries at the end.
void ReadFormat(const YAML::Node& node, AdFormatScript& f) {
    const std::array<YamlKey, 8> keys{{
        {"loadAfter", [&](const YAML::Node& v) { f.loadAfter = ads::ReadSeconds(v); }},
        {"loadFails", [&](const YAML::Node& v) { f.loadFails = ads::ReadBool(v); }},
        {"loadErrorCode", [&](const YAML::Node& v) { f.loadErrorCode = ads::ReadErrorCode(v); }},
        {"displayFails", [&](const YAML::Node& v) { f.displayFails = ads::ReadBool(v); }},
        {"displayErrorCode", [&](const YAML::Node& v) { f.displayErrorCode = ads::ReadErrorCode(v); }},
        {"duration", [&](const YAML::Node& v) { f.duration = ads::ReadSeconds(v); }},
        {"closeAfter", [&](const YAML::Node& v) { f.closeAfter = ads::ReadSeconds(v); }},
        {"rewardGranted", [&](const YAML::Node& v) { f.rewardGranted = ads::ReadBool(v); }},
    }};
    ads::ReadMapping(node, keys);
}

void ReadBanner(const YAML::Node& node, AdScript& s) {
    const std::array<YamlKey, 1> keys{{
        {"loadAfter", [&](const YAML::Node& v) { s.bannerLoadAfter = ads::ReadSeconds(v); }},
    }};
    ads::ReadMapping(node, keys);
}

}  // namespace

bool LoadAdScript(const std::string& path, AdScript& out, ContentError& error) {
    AdScript script;
    const bool ok = ads::ReadYamlFile(
        path,
        [&](const YAML::Node& root) {
            const std::array<YamlKey, 5> keys{{
                {"initialiseAfter",
                 [&](const YAML::Node& v) { script.initialiseAfter = ads::ReadSeconds(v); }},
                {"initialiseFails", [&](const YAML::Node& v) { script.initialiseFails = ads::ReadBool(v); }},
                {"interstitial", [&](const YAML::Node& v) { ReadFormat(v, script.interstitial); }},
                {"rewarded", [&](const YAML::Node& v) { ReadFormat(v, script.rewarded); }},
                {"banner", [&](const YAML::Node& v) { ReadBanner(v, script); }},
            }};
            ads::ReadMapping(root, keys);
        },
        error);
    // An error can come after some fields are already stored, so out is assigned only on success.
    // ScriptFromEnvironment relies on this to go on with the defaults.
    if (ok)
        out = script;
    return ok;
}

}  // namespace lk
