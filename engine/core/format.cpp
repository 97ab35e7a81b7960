/*
 * Turns values into text and splices those texts into message patterns. Bare numbers go through
 * to_chars or to_string, while vector and quaternion parts go through TwoDecimals, so a float
 * prints in full alone and rounded inside a vector. Format converts its arguments with ToText
 * first; FormatArgs then walks the pattern once and only copies finished strings.
 */
#include "engine/core/format.h"

#include <charconv>
#include <cstdio>

namespace lk {

std::string ToText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
    (void)ec;
    // to_chars writes no terminating null, so the string is built from the range up to end.
    return std::string(buf, end);
}

std::string ToText(double v) {
    // The longest shortest form of a double, such as "-2.2250738585072014e-308", takes 24
    // characters, so 32 hold it.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
    (void)ec;
    return std::string(buf, end);
}

std::string ToText(int v) {
    return std::to_string(v);
}
std::string ToText(long v) {
    return std::to_string(v);
}
std::string ToText(long long v) {
    return std::to_string(v);
}
std::string ToText(unsigned v) {
    return std::to_string(v);
}
std::string ToText(unsigned long v) {
    return std::to_string(v);
}
std::string ToText(bool v) {
    return v ? "True" : "False";
}

namespace {
// printf rounds the exact binary value, which gives half-to-even on true ties (0.125 -> 0.12).
std::string TwoDecimals(float v) {
    // The largest float has 39 digits before the point; with sign, point, two decimals and the
    // null that makes 44.
    char buf[48];
    std::snprintf(buf, sizeof(buf), "%.2f", static_cast<double>(v));
    return buf;
}
}  // namespace

std::string ToText(Vec2 v) {
    return "(" + TwoDecimals(v.x) + ", " + TwoDecimals(v.y) + ")";
}

std::string ToText(Vec3 v) {
    return "(" + TwoDecimals(v.x) + ", " + TwoDecimals(v.y) + ", " + TwoDecimals(v.z) + ")";
}

std::string ToText(const Quat& q) {
    return "(" + TwoDecimals(q.x) + ", " + TwoDecimals(q.y) + ", " + TwoDecimals(q.z) + ", " +
           TwoDecimals(q.w) + ")";
}

namespace detail {

std::string FormatArgs(std::string_view pattern, const std::string* args, size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        const size_t close = c == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += c;
            continue;
        }
        const std::string_view inside = pattern.substr(i + 1, close - i - 1);
        // A numbered placeholder does not advance next: "{1} {} {}" with a and b gives "b a b".
        size_t index = next;
        if (!inside.empty()) {
            auto [p, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
            if (ec != std::errc() || p != inside.data() + inside.size()) {
                out += c;  // not a placeholder: keep the brace as text
                continue;
            }
        } else {
            ++next;
        }
        // An index past the arguments leaves the placeholder visible: "{2}" with two arguments
        // prints "{2}".
        out += index < count ? args[index] : std::string(pattern.substr(i, close - i + 1));
        // Scanning resumes after the placeholder, so braces inside an argument are not expanded
        // again.
        i = close;
    }
    return out;
}

}  // namespace detail
}  // namespace lk
