#pragma once
#include "engine/ui.h"

namespace lk {

/// Questions about a dropdown that its toolkit class does not phrase the game's way.
struct DropdownExtensions {
    /// True while the dropdown's list is open.
    static bool IsExpanded(const Dropdown& dropdown) { return dropdown.IsExpanded(); }

    /// Calls `visit` with the toggle of every item of the open list
    /// ("Dropdown List/Viewport/Content/<items>"); nothing when the list is not open.
    template <class Visit>
    static void ForEachOpenItemToggle(Dropdown& dropdown, Visit visit) {
        SceneObject* list = dropdown.Object().FindChild("Dropdown List");
        SceneObject* viewport = list ? list->Child(0) : nullptr;
        SceneObject* content = viewport ? viewport->Child(0) : nullptr;
        if (!content)
            return;
        for (SceneObject* item : content->Children())
            if (Toggle* toggle = item->GetComponent<Toggle>())
                visit(*toggle);
    }
};

}  // namespace lk
