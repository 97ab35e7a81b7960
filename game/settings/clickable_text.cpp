/*
 * Hands the configured address to the platform's browser service on a click; an empty address is
 * logged and nothing is opened.
 */
#include "game/settings/clickable_text.h"

#include "engine/system_browser.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ClickableText)

void ClickableText::Reflect(FieldVisitor& v) {
    v.Editor("url", url);
}

void ClickableText::OnPointerClick(const PointerEventData&) {
    if (url.empty()) {
        Log::Warning("URL не задан для ClickableText.");
        return;
    }
    GetWorld().GetService<SystemBrowser>().OpenAddress(url);
}

}  // namespace lk
