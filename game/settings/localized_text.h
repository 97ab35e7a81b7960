#pragma once
#include <string>

#include "engine/core.h"

namespace lk {

/// A text element's Russian and English strings. Registers with the localization manager when
/// created and shows the current language; without a manager the element keeps its scene text.
/// No frame work.
class LocalizedText : public Behaviour {
    LK_BEHAVIOUR(LocalizedText)
public:
    std::string rusText;
    std::string engText;

    /// Shows engText for "en" and rusText for any other code.
    void UpdateText(const std::string& language);
    const std::string& TextFor(const std::string& language) const;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace lk
