#pragma once
#include <string>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// A text that opens an address in the system's browser when tapped (its text element must take
/// touches: `raycastTarget`). Only web addresses are opened. Work only on taps.
class ClickableText : public Behaviour, public PointerHandler {
    LK_BEHAVIOUR(ClickableText)
public:
    std::string url;

    void Reflect(FieldVisitor& v) override;
    uint32_t HandledPointerEvents() const override { return kClick; }
    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace lk
