// The input script parser on any bytes: an error naming a line, or events with finite points.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lk::InputScript script;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!lk::InputScript::Parse(text, "fuzz.input", script, error)) {
        if (error.rfind("fuzz.input:", 0) != 0)
            std::abort();  // every error names the file and the line
        return 0;
    }
    for (const auto& entry : script.entries)
        if (entry.frame < 0 || !std::isfinite(entry.event.position.x) ||
            !std::isfinite(entry.event.position.y))
            std::abort();
    return 0;
}
