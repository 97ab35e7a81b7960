// The preferences reader on any bytes: whatever it keeps, a save and a second read keep alike.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/core.h"
#include "tests/support/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const lk::test::TempFolder folder;
    static const std::string file = folder.File("preferences");
    static const bool quiet = (lk::Log::SetEcho(false), true);
    (void)quiet;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    lk::PreferenceStore first(file);
    first.SetString("fuzz.marker", "kept");
    if (!first.Save())
        return 0;
    lk::PreferenceStore second(file);
    if (second.GetString("fuzz.marker") != "kept")
        std::abort();  // a saved file that does not read back loses the player's settings
    return 0;
}
