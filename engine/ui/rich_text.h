#pragma once
// The markup notes and messages use: <b>bold</b>, <color=#RRGGBB[AA]> or <color=name>, <size=N>.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace lk::ui {

/// The look of a stretch of text.
struct TextStyle {
    bool bold = false;
    bool colored = false;  // a colour tag chose `color`; otherwise the element's colour applies
    Color color;
    float size = 14;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// A byte range [begin, end) of the plain text drawn in one style.
struct StyledRun {
    uint32_t begin = 0, end = 0;
    TextStyle style;
};

/// Strips the markup from `source` into `outText` and describes its styles in `outRuns` (adjacent,
/// covering the whole text, none empty). Tags nest; a tag that is unknown, malformed or closes
/// nothing stays in the text as written, so a stray '<' in a note is harmless. With `rich` false
/// the text is taken as it is. Reuses the storage of both outputs.
void ParseRichText(std::string_view source, const TextStyle& base, bool rich, std::string& outText,
                   std::vector<StyledRun>& outRuns);

/// "#RRGGBB", "#RRGGBBAA" or one of the names red, green, blue, white, black, yellow, grey/gray,
/// orange; false when it is none of these.
bool ParseColor(std::string_view text, Color& out);

}  // namespace lk::ui
