/*
 * Grows the generator's scene tree and turns it into YAML. Builders call Child, Add and Set, which
 * return references to fill in further; Set keeps values as text, numbers and vectors having gone
 * through Num and Vec, so the writer copies fields as they are. WriteTemplate then walks the tree
 * depth first, leaving out tags, layers and transforms that still have their defaults.
 */
#include "tools/house/scene_tree.h"

#include <cmath>
#include <cstdio>

namespace house {

std::string Num(float value) {
    float rounded = std::round(value * 1000) / 1000;
    if (rounded == 0)
        rounded = 0;  // no "-0"
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(rounded));
    std::string s = text;
    // The format always leaves a decimal point, so trimming stops there at the latest: 10.000
    // becomes "10." and then "10", its own zero kept.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string Vec(Vec3 v) {
    return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]";
}

std::string Rgb(Color c) {
    return "[" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + "]";
}

Component& Component::Set(std::string key, std::string value) {
    // Appends without looking for the key, so setting one twice writes it twice.
    fields.emplace_back(std::move(key), std::move(value));
    return *this;
}

Node& Node::Child(std::string childName, Vec3 at) {
    Node& child = children.emplace_back();
    child.name = std::move(childName);
    child.position = at;
    return child;
}

Component& Node::Add(std::string type) {
    // Components live in a vector, which may move them on the next Add: do not keep the returned
    // reference past it.
    Component& c = components.emplace_back();
    c.type = std::move(type);
    return c;
}

const Component* Node::Find(std::string_view type) const {
    for (const Component& c : components)
        if (c.type == type)
            return &c;
    return nullptr;
}

const Node* Node::FindPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const Node& child : children) {
        if (child.name != head)
            continue;
        // The first child of that name decides: if the rest of the path fails below it, a later
        // sibling of the same name is not tried.
        return slash == std::string_view::npos ? &child : child.FindPath(path.substr(slash + 1));
    }
    return nullptr;
}

namespace {

void WriteObject(const Node& n, int indent, bool listItem, std::ostream& out) {
    const std::string pad(size_t(indent), ' ');
    // The dash takes the two columns before pad, so the name lines up with the keys written after
    // it.
    const std::string first = listItem ? std::string(size_t(indent - 2), ' ') + "- " : pad;
    out << first << "name: " << n.name << "\n";
    if (!n.tag.empty())
        out << pad << "tag: " << n.tag << "\n";
    if (!n.layer.empty())
        out << pad << "layer: " << n.layer << "\n";
    if (!n.active)
        out << pad << "active: false\n";
    if (n.position != Vec3(0))
        out << pad << "position: " << Vec(n.position) << "\n";
    if (n.rotation != Vec3(0))
        out << pad << "rotation: " << Vec(n.rotation) << "\n";
    if (n.scale != Vec3(1))
        out << pad << "scale: " << Vec(n.scale) << "\n";
    if (!n.components.empty()) {
        out << pad << "components:\n";
        for (const Component& c : n.components) {
            // Values enter a flow mapping unquoted, so a text with commas of its own must arrive
            // bracketed or quoted.
            out << pad << "  - {type: " << c.type;
            for (const auto& [key, value] : c.fields)
                out << ", " << key << ": " << value;
            out << "}\n";
        }
    }
    if (!n.children.empty()) {
        out << pad << "children:\n";
        for (const Node& child : n.children)
            WriteObject(child, indent + 4, true, out);
    }
}

}  // namespace

void WriteTemplate(const Node& root, std::string_view header, std::ostream& out) {
    out << header << "object:\n";
    WriteObject(root, 2, false, out);
}

}  // namespace house
