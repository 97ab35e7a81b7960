/*
 * Turns YAML nodes into checked values and reports the first problem found with its file and line.
 * ReadYamlFile opens the document and passes its root to the caller's function, which can describe
 * the keys it expects to ReadMapping; that checks them and hands each value to its key's own
 * reader. A bad value throws YamlValueError through Fail, and the throw unwinds to ReadYamlFile,
 * which knows the path and makes a ContentError of it. A reader called outside ReadYamlFile
 * therefore lets that exception escape to its caller.
 */
#include "engine/ads/yaml_reader.h"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <vector>

#include "engine/ads/script.h"
#include "engine/core/content_reader.h"

namespace lk::ads {

namespace {

int LineOf(const YAML::Node& node) {
    return node.Mark().line + 1;
}

[[noreturn]] void Fail(const YAML::Node& node, std::string message) {
    throw YamlValueError{LineOf(node), std::move(message)};
}

std::string ValidNames(std::span<const YamlKey> keys) {
    std::string names;
    for (const YamlKey& k : keys)
        names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

std::vector<std::string> KeyNames(std::span<const YamlKey> keys) {
    std::vector<std::string> names;
    for (const YamlKey& k : keys)
        names.emplace_back(k.name);
    return names;
}

std::string Scalar(const YAML::Node& node) {
    if (!node.IsScalar())
        Fail(node, "expected a single value");
    return node.Scalar();
}

}  // namespace

bool ReadYamlFile(const std::string& path, const std::function<void(const YAML::Node&)>& read,
                  ContentError& error) {
    ContentReader reader(path);
    YAML::Node root;
    if (!reader.Open(root)) {
        error = reader.ErrorDetail();
        return false;
    }
    // When this fails, `read` may have run part of the way, so whatever it stored before the bad
    // value stays stored.
    try {
        read(root);
        return true;
    } catch (const YamlValueError& e) {
        error = ContentError{path, e.line, e.message};
    } catch (const YAML::Exception& e) {
        error = ContentError{path, e.mark.line + 1, e.msg};
    }
    return false;
}

void ReadMapping(const YAML::Node& node, std::span<const YamlKey> keys) {
    // A key with nothing after its colon is null too, and passes as long as no key is required.
    if (node.IsNull()) {
        for (const YamlKey& k : keys)
            if (k.required)
                Fail(node, "missing '" + std::string(k.name) + "'");
        return;
    }
    if (!node.IsMap())
        Fail(node, "expected a mapping of " + ValidNames(keys));
    for (const YamlKey& k : keys)
        if (k.required && !node[std::string(k.name)])
            Fail(node, "missing '" + std::string(k.name) + "'");
    // Values are read in the file's order, not that of `keys`, so no reader may rely on another
    // having run first.
    for (const auto& entry : node) {
        const std::string name = entry.first.Scalar();
        const YamlKey* key = nullptr;
        for (const YamlKey& k : keys)
            if (k.name == name)
                key = &k;
        if (!key)
            Fail(entry.first, "unknown field '" + name + "' (valid: " + ValidNames(keys) + ")" +
                                  DidYouMean(name, KeyNames(keys)));
        key->read(entry.second);
    }
}

float ReadSeconds(const YAML::Node& node) {
    const std::string text = Scalar(node);
    if (text == "never")
        return kNever;
    float seconds = 0;
    // YAML can spell infinity and NaN as floats, and NaN would slip past the `< 0` test, hence
    // isfinite.
    if (!YAML::convert<float>::decode(node, seconds) || !std::isfinite(seconds) || seconds < 0)
        Fail(node, "expected seconds (a number of 0 or more) or 'never', not '" + text + "'");
    return seconds;
}

bool ReadBool(const YAML::Node& node) {
    bool value = false;
    // For a list or a mapping, Scalar throws first, with its own message.
    if (!YAML::convert<bool>::decode(node, value))
        Fail(node, "expected true or false, not '" + Scalar(node) + "'");
    return value;
}

std::string ReadString(const YAML::Node& node) {
    return Scalar(node);
}

AdErrorCode ReadErrorCode(const YAML::Node& node) {
    const std::string text = Scalar(node);
    AdErrorCode code{};
    if (!FindAdErrorCode(text, code))
        Fail(node, "unknown error code '" + text + "' (valid: " + AdErrorCodeNames() + ")");
    return code;
}

}  // namespace lk::ads
