#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lk::app {

/// The runner's command line, a contract for scripts and tests (see --help).
struct Options {
    bool headless = false;
    std::string scene = "Splash";  // the title card, then the main menu
    std::string sceneFile;
    std::string contentFolder;  // empty: found beside the executable, in $XDG_DATA_DIRS or the source tree
    std::optional<int64_t> frames;
    float dt = 1.0f / 60.0f;
    std::optional<uint64_t> seed;
    int width = 1280;
    int height = 720;
    std::string preferencesPath;
    std::string logPath;
    std::string inputPath;
    bool autoplay = false;                      // the autopilot plays the game (app/autopilot/)
    std::string replayPath = "autoplay.input";  // where an autoplay game writes its input
    std::string microphonePath;                 // a sound file the scripted microphone hears
    struct FrameFile {
        int64_t frame;
        std::string path;
    };
    std::vector<FrameFile> dumps;
    std::vector<FrameFile> screenshots;
    std::string dumpAtExit;
    bool help = false;
    bool version = false;
};

/// Parses argv; false with a message in `error` for bad arguments.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* UsageText();

}  // namespace lk::app
