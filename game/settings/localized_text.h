#pragma once
#include <string>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// A text element's Russian and English strings. Registers with the localization manager when
/// created and shows the current language; without a manager the element keeps its scene text.
/// No frame work.
class LocalizedText : public Behaviour {
    LK_BEHAVIOUR(LocalizedText)
public:
    std::string rusText;
    std::string engText;
    /// The text element on the same object, taken when this is created.
    Ref<Text> uiText;

    /// Shows engText for "en" and rusText for any other code; nothing without a text element.
    void UpdateText(const std::string& language);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace lk
