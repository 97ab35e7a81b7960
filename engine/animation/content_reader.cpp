/*
 * Parses a YAML file and turns its nodes into checked values, keeping a single error text for the
 * whole read. Open comes first and supplies the root; the caller then walks the nodes with the
 * checking and reading methods. These return false on a problem, so calls can be chained with &&
 * and stop at the first one. Problems found after parsing go through FailAt, which adds file and
 * line and ignores later ones. An absent optional key counts as success and leaves the caller's
 * default in place.
 */
#include "engine/animation/content_reader.h"

#include <algorithm>
#include <charconv>

#include "engine/core/content_file.h"

namespace lk::anim {

bool ContentReader::Open(YAML::Node& root) {
    if (std::string problem = ContentFileProblem(file_); !problem.empty()) {
        error_ = file_ + ":0: " + problem;
        return false;
    }
    try {
        root = YAML::LoadFile(file_);
        return true;
    } catch (const YAML::BadFile&) {
        // BadFile derives from YAML::Exception, so it has to be caught first or it would be
        // reported as a parse error.
        error_ = file_ + ":0: cannot open the file";
    } catch (const YAML::Exception& e) {
        error_ = Format("{0}:{1}: {2}", file_, e.mark.line >= 0 ? e.mark.line + 1 : 0, e.msg);
    } catch (const std::exception& e) {
        error_ = file_ + ":0: cannot read the file: " + e.what();
    }
    return false;
}

int ContentReader::LineOf(const YAML::Node& node) {
    return node.Mark().line >= 0 ? node.Mark().line + 1 : 0;
}

bool ContentReader::Fail(const YAML::Node& at, std::string_view message) {
    return FailAt(LineOf(at), message);
}

bool ContentReader::FailAt(int line, std::string_view message) {
    if (error_.empty())
        error_ = Format("{0}:{1}: {2}", file_, line, message);
    return false;
}

bool ContentReader::Map(const YAML::Node& node, std::string_view what,
                        std::initializer_list<std::string_view> allowed) {
    if (!node.IsMap())
        return Fail(node, std::string(what) + " must be a map");
    // Unknown keys are errors, so a misspelt optional key is reported and not silently ignored.
    // With "time" and "value" allowed, "tim" fails and the message lists both.
    for (const auto& entry : node) {
        const std::string key = entry.first.Scalar();
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end())
            continue;
        std::string names;
        for (std::string_view name : allowed)
            names += (names.empty() ? "" : ", ") + std::string(name);
        return Fail(entry.first,
                    "unknown key '" + key + "' in " + std::string(what) + " (keys: " + names + ")");
    }
    return true;
}

bool ContentReader::List(const YAML::Node& node, std::string_view what) {
    // A key with nothing after it is null in YAML and passes as an empty list, like an absent one.
    if (!node || node.IsNull() || node.IsSequence())
        return true;
    return Fail(node, std::string(what) + " must be a list");
}

template <class T>
bool ContentReader::Scalar(const YAML::Node& map, const char* key, T& out, std::string_view expected) {
    const YAML::Node value = map[key];
    if (!value)
        return true;
    // `out` is assigned only once the conversion has worked, so a failed read leaves it unchanged.
    // Conversion errors and non-scalar values, including null, share the message below.
    try {
        if (value.IsScalar()) {
            out = value.as<T>();
            return true;
        }
    } catch (const YAML::Exception&) {
    }
    return Fail(value, "'" + std::string(key) + "' takes " + std::string(expected));
}

bool ContentReader::Read(const YAML::Node& map, const char* key, float& out) {
    // YAML can spell infinity and not-a-number as floats (.inf, .nan), and these convert without
    // an error, so they are refused here.
    return Scalar(map, key, out, "a number") && (std::isfinite(out) || Fail(map[key], "not a finite number"));
}
bool ContentReader::Read(const YAML::Node& map, const char* key, int& out) {
    return Scalar(map, key, out, "a whole number");
}
bool ContentReader::Read(const YAML::Node& map, const char* key, bool& out) {
    return Scalar(map, key, out, "true or false");
}
bool ContentReader::Read(const YAML::Node& map, const char* key, std::string& out) {
    return Scalar(map, key, out, "text");
}

bool ContentReader::Require(const YAML::Node& map, const char* key, std::string& out) {
    // A missing key has no node and so no line of its own; the surrounding map's line is used.
    if (!map[key])
        return Fail(map, "missing '" + std::string(key) + "'");
    return Read(map, key, out) && (!out.empty() || Fail(map[key], "'" + std::string(key) + "' is empty"));
}

bool ContentReader::ReadChoice(const YAML::Node& map, const char* key,
                               std::initializer_list<std::string_view> names, int& out) {
    std::string text;
    if (!map[key])
        return true;
    if (!Read(map, key, text))
        return false;
    auto it = std::find(names.begin(), names.end(), text);
    if (it != names.end()) {
        // The index follows the order of `names`, so the caller's list must match the meaning it
        // gives to `out`. With names a, b, c the text "b" stores 1.
        out = int(it - names.begin());
        return true;
    }
    std::string list;
    for (std::string_view name : names)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return Fail(map[key], "'" + std::string(key) + "' takes one of " + list + ", not '" + text + "'");
}

namespace {
// The caller checks the length first. Numbers are written as they are read, so [1, 2, up] returns
// false with the first two already stored.
bool Numbers(const YAML::Node& node, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const YAML::Node item = node[i];
        try {
            if (!item.IsScalar())
                return false;
            out[i] = item.as<float>();
        } catch (const YAML::Exception&) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool ContentReader::Vector(const YAML::Node& node, Vec3& out) {
    // Numbers writes through &out.x, which relies on x, y and z lying next to each other in Vec3.
    if (node.IsSequence() && node.size() == 3 && Numbers(node, &out.x, 3))
        return true;
    return Fail(node, "expected [x, y, z]");
}

bool ContentReader::Rotation(const YAML::Node& node, Quat& out) {
    float v[4] = {0, 0, 0, 1};
    if (!node.IsSequence() || (node.size() != 3 && node.size() != 4) || !Numbers(node, v, node.size()))
        return Fail(node, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    // The file puts w last but the Quat constructor takes it first, hence v[3] in front.
    // Normalizing makes hand-written values unit length: [0, 0, 0, 2] becomes the identity.
    out = node.size() == 3 ? QuatFromEuler({v[0], v[1], v[2]}) : glm::normalize(Quat(v[3], v[0], v[1], v[2]));
    return true;
}

MessageArg ContentReader::Argument(const YAML::Node& node) {
    const std::string& text = node.Scalar();
    if (node.Tag() == "!")
        return text;  // quoted: text, even when it reads as a number
    // From here the narrowest type wins, and a number must use up the whole text. "3" is an int;
    // "3.0" stops at the dot and becomes a float; "3000000000" overflows int and also becomes a
    // float; "12abc" stays text.
    if (text == "true" || text == "false")
        return text == "true";
    int i = 0;
    const char* end = text.data() + text.size();
    if (auto [p, ec] = std::from_chars(text.data(), end, i); ec == std::errc() && p == end)
        return i;
    float f = 0;
    if (auto [p, ec] = std::from_chars(text.data(), end, f); ec == std::errc() && p == end)
        return f;
    return text;
}

}  // namespace lk::anim
