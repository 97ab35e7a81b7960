#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

class PreferenceStore;

/// What a player does, whatever he presses for it. `Walk` and `Look` take a stick; the others
/// take buttons: keys by name, mouse buttons and the gamepad's buttons and triggers. The focus
/// actions move the interface's focus from control to control (the tap then presses it).
enum class Action {
    Walk,
    WalkForward,
    WalkBack,
    WalkLeft,
    WalkRight,
    Look,
    LookUp,
    LookDown,
    LookLeft,
    LookRight,
    Sprint,
    Tap,
    Pause,
    Drop,
    Throw,
    Hint,
    FocusUp,
    FocusDown,
    FocusLeft,
    FocusRight,
};
inline constexpr int kActionCount = int(Action::FocusRight) + 1;

/// The controls bound to each action, and the sticks' tuning. Filled once from the content's
/// `input.yaml`, then from the player's own bindings in the preferences (`Input.<action>`, the
/// control names separated by spaces); read by `Input` every frame without allocating. Control
/// names: the keys' names ("W", "Shift", "Escape"), "MouseRight", "MouseMiddle", "MouseX1",
/// "MouseX2", and the gamepad's "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart",
/// "PadLeftShoulder", "PadRightShoulder", "PadLeftTrigger", "PadRightTrigger", "PadUp",
/// "PadDown", "PadLeft", "PadRight", "PadLeftStickButton", "PadRightStickButton" for buttons,
/// "PadLeftStick" and "PadRightStick" for the two stick actions. The left mouse button is the
/// pointer (a finger at the cursor) and is bound to nothing.
class ActionMap {
public:
    static std::string_view Name(Action action);
    static std::optional<Action> Find(std::string_view name);
    static bool TakesStick(Action action);
    /// "" when `control` may be bound to `action`, else why not.
    static std::string CheckControl(Action action, std::string_view control);
    /// Splits a preference value into control names and checks each; false with the reason.
    static bool ParseControls(Action action, std::string_view text, std::vector<std::string>& out,
                              std::string& error);
    /// The controls as a preference value: the names separated by single spaces.
    static std::string JoinControls(std::span<const std::string> controls);
    /// The key that keeps a player's binding of `action`: "Input.<name>".
    static std::string PreferenceKey(Action action);

    std::span<const std::string> Controls(Action action) const { return bindings_[size_t(action)]; }
    void Bind(Action action, std::vector<std::string> controls) {
        bindings_[size_t(action)] = std::move(controls);
    }
    bool IsBound(Action action, std::string_view control) const;

    /// Reads `path` (a YAML file of `bindings`, `stickDeadZone` and `lookSpeed`); a missing file
    /// keeps this map as it is. False with "file:line: message" for a bad file.
    bool LoadContent(const std::string& path, std::string& error);
    /// Replaces the content's bindings with the player's stored ones. A stored binding that does
    /// not read keeps the content's, with a warning naming the key.
    void ApplyPreferences(const PreferenceStore& preferences);

    /// A stick closer to its centre than this share of its throw reads as centred; beyond it the
    /// rest of the throw is stretched to 0..1, so a full throw is still 1.
    float stickDeadZone = 0.2f;
    /// Degrees a second a fully thrown look stick (or a held look key) turns the view.
    float lookSpeed = 120;

private:
    std::array<std::vector<std::string>, kActionCount> bindings_{};
};

}  // namespace lk
