#pragma once
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace lk {

/// Values as the game's messages print them: floats in the shortest form that reads back the
/// same, booleans "True" and "False", vectors "(x.xx, y.yy, z.zz)" with two decimals.
std::string ToText(float v);
std::string ToText(double v);
std::string ToText(int v);
std::string ToText(long v);
std::string ToText(long long v);
std::string ToText(unsigned v);
std::string ToText(unsigned long v);
std::string ToText(bool v);
std::string ToText(Vec2 v);
std::string ToText(Vec3 v);
std::string ToText(const Quat& q);
inline std::string ToText(std::string_view v) {
    return std::string(v);
}
inline std::string ToText(const std::string& v) {
    return v;
}
inline std::string ToText(const char* v) {
    return v;
}

namespace detail {
std::string FormatArgs(std::string_view pattern, const std::string* args, size_t count);
}

/// Replaces "{0}", "{1}"... (or "{}" in order) with the arguments printed by ToText.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::string texts[] = {std::string(), ToText(args)...};
    return detail::FormatArgs(pattern, texts + 1, sizeof...(Args));
}

}  // namespace lk
