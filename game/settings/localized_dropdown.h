#pragma once
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The labels of one dropdown option in both languages.
struct DropdownOption {
    std::string rusText;
    std::string engText;
};

/// A dropdown's caption and option labels in Russian and English. Registers with the
/// localization manager when created and shows the current language. No frame work.
class LocalizedDropdown : public Behaviour {
    LK_BEHAVIOUR(LocalizedDropdown)
public:
    std::string rusPlaceholder;
    std::string engPlaceholder;
    /// Entry i labels the dropdown's option i; options beyond the list keep their labels.
    std::vector<DropdownOption> options;
    /// The dropdown on the same object, taken when this is created.
    Ref<Dropdown> dropdown;

    /// Russian for "ru", English for any other code; nothing without a dropdown.
    void UpdateDropdown(const std::string& language);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace lk
