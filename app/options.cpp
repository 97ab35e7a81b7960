/*
 * Turns the command line into an Options in one pass over argv, stopping at the first argument it
 * cannot accept. Small parsers below judge numbers, sizes and frame files, and accept a value only
 * when the whole text fits. An option that is absent keeps its default; one given twice keeps the
 * later value, except dumps and screenshots, which add up. After a failure the Options may be half
 * filled, so it is to be used only when the parse returns true.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace lk::app {

const char* UsageText() {
    return R"(Usage: latchkey [options]
  --headless               no window, no audio device, fixed frame time
  --scene NAME             the scene to start in (default "Splash": the title card, then the
                           main menu; "Scenes/Bazovaya" starts a game at once)
  --scene-file PATH        a scene file outside content/
  --content DIR            the game's content (default: <prefix>/share/latchkey beside the
                           executable, then each <dir>/latchkey of $XDG_DATA_DIRS)
  --frames N               stop after N frames
  --dt S                   frame time in seconds (default 1/60)
  --seed N                 seed of the random generator
  --size WxH               screen size in pixels (default 1280x720)
  --prefs PATH             the preference file (default under $XDG_CONFIG_HOME/latchkey)
  --log PATH               also write the log there
  --input PATH             play a touch script
  --autoplay               the autopilot plays a whole game, from the game's start through the
                           main menu unless --scene names another, and prints one line: how it
                           ended and the figures
  --replay PATH            where --autoplay writes its game as an --input script
                           (default autoplay.input)
  --microphone PATH        a microphone that hears this sound file from the first frame
  --dump FRAME:PATH        write the scene as JSON at the end of that frame (repeatable)
  --dump-at-exit PATH      the same at the last frame
  --screenshot FRAME:PATH  write a PNG of that frame (repeatable)
  --help, --version
Exit codes: 0 normal end, 1 an engine error was logged, 2 bad arguments or bad content.
)";
}

namespace {

// Parsing stops at the first character that does not fit, so the end pointer is compared too:
// "30x" yields 30 but stops at the x and is refused. Empty text and numbers out of the type's
// range come back as an error code.
template <class T>
bool Number(std::string_view text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// Splits at the first colon, so the path may hold colons itself: "30:a:b.png" is frame 30 and path
// "a:b.png". An empty path is refused.
bool FrameFile(std::string_view text, Options::FrameFile& out) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size())
        return false;
    out.path = std::string(text.substr(colon + 1));
    return Number(text.substr(0, colon), out.frame) && out.frame >= 1;
}

// "1280x720" splits into 1280 and 720; "1280x720x2" fails because its second half, "720x2", is not
// wholly a number.
bool Size(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    return x != std::string_view::npos && Number(text.substr(0, x), w) && Number(text.substr(x + 1), h) &&
           w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Advances the loop's own index, so the value is not read again as an option. Whatever
        // comes next is taken, even with dashes: "--log --headless" names a log file "--headless".
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc)
                return false;
            v = argv[++i];
            return true;
        };
        // Each option whose branch below reads the value must be listed here; one left out would
        // reach its branch with an empty value.
        static constexpr std::string_view kTakesValue[] = {
            "--scene", "--scene-file", "--content",      "--frames",     "--dt",
            "--seed",  "--size",       "--prefs",        "--log",        "--input",
            "--dump",  "--screenshot", "--dump-at-exit", "--microphone", "--replay"};
        const bool takesValue =
            std::find(std::begin(kTakesValue), std::end(kTakesValue), arg) != std::end(kTakesValue);
        std::string_view v;
        bool ok = true;
        // The order of this chain matters: the value is fetched inside a condition ahead of the
        // branches that use it. For "--seed 7" that condition stores "7", turns out false, and the
        // chain goes on to the seed's branch.
        if (arg == "--headless")
            out.headless = true;
        else if (arg == "--help" || arg == "-h")
            out.help = true;
        else if (arg == "--version")
            out.version = true;
        else if (takesValue && (!value(v) || v.empty()))
            ok = false;  // an empty path would silently mean "none" or "the default"
        else if (arg == "--scene")
            out.scene = v;
        else if (arg == "--scene-file")
            out.sceneFile = v;
        else if (arg == "--content")
            out.contentFolder = v;
        else if (arg == "--frames")
            ok = Number(v, out.frames.emplace()) && *out.frames >= 0;
        else if (arg == "--dt")
            ok = Number(v, out.dt) && out.dt > 0 && out.dt <= 1;
        else if (arg == "--seed")
            ok = Number(v, out.seed.emplace());
        else if (arg == "--size")
            ok = Size(v, out.width, out.height);
        else if (arg == "--prefs")
            out.preferencesPath = v;
        else if (arg == "--log")
            out.logPath = v;
        else if (arg == "--input")
            out.inputPath = v;
        else if (arg == "--autoplay")
            out.autoplay = true;
        else if (arg == "--replay")
            out.replayPath = v;
        else if (arg == "--microphone")
            out.microphonePath = v;
        else if (arg == "--dump")
            ok = FrameFile(v, out.dumps.emplace_back());
        else if (arg == "--screenshot")
            ok = FrameFile(v, out.screenshots.emplace_back());
        else if (arg == "--dump-at-exit")
            out.dumpAtExit = v;
        else {
            // Names are compared whole, so "--scene=Menu" ends up here: a value has to be its own
            // argument.
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
        if (!ok) {
            // An empty value means it was missing or blank; otherwise the text was there but
            // refused, as with "--dt 2", which is above the limit of 1.
            error = v.empty() ? "option '" + std::string(arg) + "' needs a value"
                              : "bad value '" + std::string(v) + "' for " + std::string(arg);
            return false;
        }
    }
    // Tested after the loop, so the two options clash in whichever order they come.
    if (out.autoplay && !out.inputPath.empty()) {
        error = "--autoplay plays its own input: it takes no --input";
        return false;
    }
    return true;
}

}  // namespace lk::app
