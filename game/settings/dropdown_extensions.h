#pragma once
#include "engine/ui.h"

namespace lk {

/// Questions about a dropdown that its toolkit class does not phrase the game's way.
struct DropdownExtensions {
    /// True while the dropdown's list is open.
    static bool IsExpanded(const Dropdown& dropdown) { return dropdown.IsExpanded(); }
};

}  // namespace lk
