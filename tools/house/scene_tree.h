#pragma once
// The object tree the house generator builds and writes as a template file (docs/content.md).
// Plain data: names, tags, layers, transforms, behaviours with their fields as YAML text.
#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace house {

using lk::Color;
using lk::Vec3;

/// Numbers and vectors as the template file spells them: at most three decimals, no trailing zeros.
std::string Num(float value);
std::string Vec(Vec3 v);
std::string Rgb(Color c);

/// One behaviour of an object: its type and its fields, already formatted as YAML values.
struct Component {
    std::string type;
    std::vector<std::pair<std::string, std::string>> fields;
    Component& Set(std::string key, std::string value);
    Component& Set(std::string key, float value) { return Set(std::move(key), Num(value)); }
    Component& Set(std::string key, Vec3 value) { return Set(std::move(key), Vec(value)); }
    Component& Set(std::string key, bool value) {
        return Set(std::move(key), std::string(value ? "true" : "false"));
    }
    Component& Set(std::string key, const char* value) { return Set(std::move(key), std::string(value)); }
};

/// A scene object. Children live in a deque so references to them stay valid while siblings are added.
struct Node {
    std::string name;
    std::string tag;    // empty: untagged
    std::string layer;  // empty: Default
    Vec3 position{0};
    Vec3 rotation{0};  // Euler degrees
    Vec3 scale{1};
    bool active = true;
    std::vector<Component> components;
    std::deque<Node> children;

    Node& Child(std::string childName, Vec3 at = Vec3(0));
    Component& Add(std::string type);
    /// The behaviour of that type, or null.
    const Component* Find(std::string_view type) const;
    /// The descendant at a '/'-separated path of names, or null.
    const Node* FindPath(std::string_view path) const;
};

/// Writes `root` as a template (`object:`), after the comment lines in `header`.
void WriteTemplate(const Node& root, std::string_view header, std::ostream& out);

}  // namespace house
