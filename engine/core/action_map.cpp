/*
 * Maps each action to the names of the controls that trigger it, and checks every name read from
 * content or preferences before binding it. Content is meant to load first and the player's
 * preferences second, since a binding replaces the action's whole list. Both paths share the same
 * control check, so a name refused in one is refused in the other.
 */
#include "engine/core/action_map.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include <yaml-cpp/yaml.h>

#include "engine/core/content_file.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"

namespace lk {

namespace {

// Indexed by the value of Action, so the order must follow the enum: Look is 5 and finds "look". A
// missing name at the end would still compile and leave an empty one. The same names appear in the
// content file and the preference keys, so renaming one orphans the bindings stored under it.
constexpr std::array<std::string_view, kActionCount> kNames = {
    "walk",     "walkForward", "walkBack",  "walkLeft",  "walkRight", "look",       "lookUp",
    "lookDown", "lookLeft",    "lookRight", "sprint",    "tap",       "pause",      "drop",
    "throw",    "hint",        "focusUp",   "focusDown", "focusLeft", "focusRight",
};

constexpr std::string_view kSticks[] = {"PadLeftStick", "PadRightStick"};
constexpr std::string_view kPadButtons[] = {
    "PadA",
    "PadB",
    "PadX",
    "PadY",
    "PadBack",
    "PadStart",
    "PadLeftShoulder",
    "PadRightShoulder",
    "PadLeftTrigger",
    "PadRightTrigger",
    "PadUp",
    "PadDown",
    "PadLeft",
    "PadRight",
    "PadLeftStickButton",
    "PadRightStickButton",
};
// The left button is absent because CheckControl refuses it with a message of its own.
constexpr std::string_view kMouseButtons[] = {"MouseRight", "MouseMiddle", "MouseX1", "MouseX2"};

template <size_t N>
bool Contains(const std::string_view (&names)[N], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

int LineOf(const YAML::Node& node) {
    return node.Mark().line >= 0 ? node.Mark().line + 1 : 0;
}

}  // namespace

std::string_view ActionMap::Name(Action action) {
    return kNames[size_t(action)];
}

std::optional<Action> ActionMap::Find(std::string_view name) {
    for (int i = 0; i < kActionCount; ++i)
        if (kNames[size_t(i)] == name)
            return Action(i);
    return std::nullopt;
}

bool ActionMap::TakesStick(Action action) {
    return action == Action::Walk || action == Action::Look;
}

// The order of the tests matters. Stick actions are settled first, then sticks are refused for the
// rest, so the later tests deal with buttons only. A name that starts with neither "Pad" nor
// "Mouse" is taken as a key name and passes without a lookup.
std::string ActionMap::CheckControl(Action action, std::string_view control) {
    const bool stick = Contains(kSticks, control);
    if (TakesStick(action))
        return stick ? ""
                     : Format("'{0}' takes a stick (PadLeftStick or PadRightStick), not '{1}'", Name(action),
                              control);
    if (stick)
        return Format("'{0}' takes buttons, not the stick '{1}'", Name(action), control);
    // Has to come before the general mouse test, which would call this button unknown.
    if (control == "MouseLeft")
        return "the left mouse button is the pointer and cannot be bound";
    if (control.starts_with("Pad") && !Contains(kPadButtons, control))
        return Format("unknown gamepad control '{0}'", control);
    if (control.starts_with("Mouse") && !Contains(kMouseButtons, control))
        return Format("unknown mouse button '{0}'", control);
    return "";
}

// "W  Up W" gives W and Up: any run of whitespace separates, and repeats are dropped. Blank text
// succeeds with no controls, which unbinds the action. On failure `out` still holds the names
// before the bad one, so use it only when this returns true.
bool ActionMap::ParseControls(Action action, std::string_view text, std::vector<std::string>& out,
                              std::string& error) {
    out.clear();
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        if (std::string why = CheckControl(action, word); !why.empty()) {
            error = why;
            return false;
        }
        if (std::find(out.begin(), out.end(), word) == out.end())
            out.push_back(word);
    }
    return true;
}

std::string ActionMap::JoinControls(std::span<const std::string> controls) {
    std::string out;
    for (const std::string& c : controls)
        out += (out.empty() ? "" : " ") + c;
    return out;
}

std::string ActionMap::PreferenceKey(Action action) {
    return "Input." + std::string(Name(action));
}

bool ActionMap::IsBound(Action action, std::string_view control) const {
    const auto& list = bindings_[size_t(action)];
    return std::find(list.begin(), list.end(), control) != list.end();
}

// Entries take effect as they are read, so those ahead of a bad one are already applied when this
// returns false. Actions the file does not name keep their controls.
bool ActionMap::LoadContent(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return true;
    auto fail = [&](int line, const std::string& message) {
        error = Format("{0}:{1}: {2}", path, line, message);
        return false;
    };
    if (std::string problem = ContentFileProblem(path); !problem.empty())
        return fail(0, problem);
    YAML::Node root;
    try {
        root = YAML::LoadFile(path);
    } catch (const YAML::Exception& e) {
        return fail(e.mark.line >= 0 ? e.mark.line + 1 : 0, e.msg);
    }
    if (!root.IsMap())
        return fail(LineOf(root), "expected bindings, stickDeadZone and lookSpeed");
    for (const auto& entry : root) {
        const std::string key = entry.first.Scalar();
        const YAML::Node& value = entry.second;
        if (key == "stickDeadZone" || key == "lookSpeed") {
            float number = 0;
            // YAML can spell infinity and NaN as numbers, hence the finite test after decoding.
            if (!value.IsScalar() || !YAML::convert<float>::decode(value, number) || !std::isfinite(number))
                return fail(LineOf(value), "'" + key + "' takes a number");
            // A dead zone of 0.2 leaves 0.8 of the throw to stretch over 0..1; a dead zone of 1
            // would leave nothing to stretch.
            if (key == "stickDeadZone" && (number < 0 || number >= 1))
                return fail(LineOf(value), "'stickDeadZone' lies in 0..1 (1 excluded)");
            (key == "lookSpeed" ? lookSpeed : stickDeadZone) = number;
        } else if (key == "bindings" && value.IsMap()) {
            for (const auto& binding : value) {
                const auto action = Find(binding.first.Scalar());
                if (!action)
                    return fail(LineOf(binding.first), "unknown action '" + binding.first.Scalar() + "'");
                if (!binding.second.IsSequence())
                    return fail(LineOf(binding.second), "a binding is a list of control names");
                std::vector<std::string> controls;
                for (const auto& control : binding.second) {
                    if (std::string why = CheckControl(*action, control.Scalar()); !why.empty())
                        return fail(LineOf(control), why);
                    controls.push_back(control.Scalar());
                }
                // Reached only once every control in the list has passed, so a bad list never
                // binds in part. An empty list leaves the action without controls.
                Bind(*action, std::move(controls));
            }
        } else {
            return fail(LineOf(entry.first),
                        "unknown entry '" + key + "' (expected bindings, stickDeadZone, lookSpeed)");
        }
    }
    return true;
}

// Each action stands alone: a bad stored value costs only its own binding, and the loop goes on to
// the next.
void ActionMap::ApplyPreferences(const PreferenceStore& preferences) {
    for (int i = 0; i < kActionCount; ++i) {
        const Action action = Action(i);
        const std::string key = PreferenceKey(action);
        if (!preferences.HasKey(key))
            continue;
        std::vector<std::string> controls;
        std::string why;
        // A value stored as a number reads as either fallback: it is no list of controls.
        const std::string text = preferences.GetString(key, "?");
        if (text != preferences.GetString(key, "!"))
            why = "not a list of control names";
        else if (ParseControls(action, text, controls, why)) {
            Bind(action, std::move(controls));
            continue;
        }
        // Bind was not reached, so Controls still returns the binding from before, which is the
        // one the message quotes.
        Log::Warning(Format("{0}: {1}; keeping the default '{2}'", key, why, JoinControls(Controls(action))));
    }
}

}  // namespace lk
