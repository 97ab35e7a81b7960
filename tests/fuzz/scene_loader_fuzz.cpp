// The scene loader on any bytes: an error or a scene, never a crash, a hang or a blow-up.
#include <cstdint>
#include <fstream>

#include "engine/core.h"
#include "tests/support/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const lk::test::TempFolder folder;
    static const std::string file = folder.File("scene.yaml");
    static const bool quiet = (lk::Log::SetEcho(false), true);
    (void)quiet;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    lk::WorldOptions options;
    options.contentRoot = LK_SOURCE_DIR "/tests/content/core";  // its templates are reachable
    lk::World world(options);
    std::string error;
    if (world.LoadSceneNow(file, error))
        world.Step(1.0f / 60);
    return 0;
}
