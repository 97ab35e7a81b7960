/*
 * Plays one session from checks to exit code. Run first tests the files it will read and write,
 * then builds the world, the optional screen and microphone, the scene and the optional autopilot;
 * a failure in this setup goes to stderr and returns 2 before the first frame. Each frame then
 * takes window events, the autopilot's decision, script events and microphone sound, in that
 * order, before the world steps, and presents and writes files after it. The screen, microphone
 * and autopilot are declared after the world they are built on, so they are destroyed before it.
 */
#include "app/runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/autopilot/autopilot.h"
#include "app/frontend.h"
#include "app/scripted_microphone.h"
#include "engine/content_location.h"
#include "engine/core.h"
#include "engine/system_browser.h"

namespace lk::app {

namespace {

constexpr int kBadContent = 2;

WorldOptions MakeWorldOptions(const Options& options, std::string contentRoot) {
    WorldOptions w;
    w.contentRoot = std::move(contentRoot);
    w.headless = options.headless;
    w.screenWidth = options.width;
    w.screenHeight = options.height;
    w.seed = options.seed;
    // The parser refuses empty values, so an empty path here means the option was not given.
    w.preferencesPath =
        options.preferencesPath.empty() ? PreferenceStore::DefaultPath() : options.preferencesPath;
    return w;
}

bool IsPointer(InputEvent::Kind kind) {
    using enum InputEvent::Kind;
    return kind == Down || kind == Move || kind == Up || kind == Cancel;
}

// Queues the script's events that belong to `frame`, starting at `next`. A script's positions are
// the window's pixels, as a person's clicks are; the touch space is the render size, which a
// render scale makes smaller, so they are scaled to it as the window's own events are.
void QueueScriptEvents(const InputScript& script, size_t& next, int64_t frame, const Options& options,
                       World& world) {
    // With a 1280x720 window and a 640x360 render size both factors are 0.5, so a click at (1280,
    // 360) lands at (640, 180).
    const Screen& screen = world.GetScreen();
    const Vec2 toTouchSpace{float(screen.width) / float(options.width),
                            float(screen.height) / float(options.height)};
    // The caller keeps the index between frames, so an entry is queued once. The loop stops at the
    // first entry of a later frame, so entries must be in frame order; one for a frame already
    // past is queued at once.
    while (next < script.entries.size() && script.entries[next].frame <= frame) {
        // A copy, so that scaling leaves the script's own entry in window pixels.
        InputEvent event = script.entries[next++].event;
        if (IsPointer(event.kind))
            event.position *= toTouchSpace;
        world.GetInput().Queue(std::move(event));
    }
}

// Called after the step, so the frame count is that of the frame just played. A file that fails is
// logged and the run goes on.
void WriteFrameFiles(const Options& options, const World& world, Frontend* frontend) {
    const int64_t frame = world.GetTime().frameCount;
    for (const auto& dump : options.dumps)
        if (dump.frame == frame && !WriteSceneDump(world, dump.path))
            Log::Error("Could not write the dump " + dump.path);
    for (const auto& shot : options.screenshots)
        if (shot.frame == frame && (!frontend || !frontend->WriteScreenshot(shot.path)))
            Log::Error("Could not write the screenshot " + shot.path);
}

// Whether a file can be written at `path`: not a folder, in a folder that exists and is ours to
// write. Checked before the first frame, so a run never reports success without its files.
bool CanWrite(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error code the filesystem calls do not throw; a path that cannot be examined counts
    // as no folder.
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return false;
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "shot.png" has an empty parent, which stands for the current folder.
    const std::string folder = parent.empty() ? "." : parent.string();
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}

bool CheckOutputs(const Options& options, std::string& error) {
    std::vector<std::string> paths;
    for (const auto& dump : options.dumps)
        paths.push_back(dump.path);
    for (const auto& shot : options.screenshots)
        paths.push_back(shot.path);
    if (!options.dumpAtExit.empty())
        paths.push_back(options.dumpAtExit);
    // The replay path has a default, so it counts as an output only when the autopilot plays.
    if (options.autoplay)
        paths.push_back(options.replayPath);
    for (const std::string& path : paths)
        if (!CanWrite(path)) {
            error = path + ": cannot be written (a folder, or its folder is missing or not writable)";
            return false;
        }
    return true;
}

}  // namespace

int Run(const Options& options) {
    std::string error;
    // Comes first, so that what the later steps log reaches the file too.
    if (!Log::SetFile(options.logPath)) {
        std::fprintf(stderr, "%s: the log cannot be written there\n", options.logPath.c_str());
        return kBadContent;
    }
    if (!CheckOutputs(options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kBadContent;
    }

    // Stays empty without an input file. The autopilot is handed this same script, which is why
    // the parser refuses both options together.
    InputScript script;
    if (!options.inputPath.empty() && !InputScript::Load(options.inputPath, script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kBadContent;
    }

    const std::string content = FindContentFolder(ThisProcessContentSearch(options.contentFolder), error);
    if (content.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kBadContent;
    }
    Log::Info("Content from " + content);

    World world(MakeWorldOptions(options, content));
    if (!world.StartupError().empty()) {
        std::fprintf(stderr, "%s\n", world.StartupError().c_str());
        return kBadContent;
    }
    if (options.headless)  // a scripted run logs the addresses it would open and starts no browser
        world.GetService<SystemBrowser>().SetOpener([](const std::string&) { return true; });
    std::unique_ptr<Frontend> frontend;
    // Otherwise the frontend stays null, and the loop below tests for that before each use.
    if (!options.headless || !options.screenshots.empty()) {
        frontend = CreateFrontend(world, options.headless, error);
        if (!frontend) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kBadContent;
        }
    }
    // Made before the scene loads, so the device already exists when the scene's behaviours wake.
    std::unique_ptr<ScriptedMicrophone> microphone;
    if (!options.microphonePath.empty()) {
        microphone = ScriptedMicrophone::Create(world, options.microphonePath, error);
        if (!microphone) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kBadContent;
        }
    }
    // A scene file wins over a scene name when both are given.
    const std::string scene = options.sceneFile.empty() ? options.scene : options.sceneFile;
    // What the scene's behaviours find wrong as they wake (an unknown mesh, a bad value) is bad
    // content as much as what the loader refuses: the run stops before its first frame.
    const int64_t errorsBefore = Log::ErrorCount();
    if (!world.LoadSceneNow(scene, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kBadContent;
    }
    // Compared with the count taken before loading, so errors logged earlier are not blamed on the
    // scene.
    if (Log::ErrorCount() != errorsBefore) {
        std::fprintf(stderr, "%s: errors while the scene loaded (in the log above)\n", scene.c_str());
        return kBadContent;
    }
    Log::Info("Scene " + world.ActiveScene().path + " loaded");

    std::unique_ptr<autopilot::Autopilot> pilot;
    if (options.autoplay) {
        // Given the window's size, not the render size: script positions are window pixels and are
        // scaled when queued.
        pilot =
            std::make_unique<autopilot::Autopilot>(world, Vec2(float(options.width), float(options.height)));
        if (!pilot->OpenReplay(options.replayPath, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kBadContent;
        }
    }

    size_t nextEvent = 0;
    // Taken right before the loop, so that loading time does not count into the first frame.
    auto last = std::chrono::steady_clock::now();
    // With a limit of 0 the body does not run, yet the dump at exit is still written.
    while (!options.frames || world.GetTime().frameCount < *options.frames) {
        if (frontend && !frontend->PumpEvents())
            break;
        // The count moves on only in the step, so the coming frame is the count plus one. The
        // autopilot decides before the script is queued, so its input for this frame can still be
        // picked up.
        if (pilot)
            pilot->Decide(world.GetTime().frameCount + 1, script);
        QueueScriptEvents(script, nextEvent, world.GetTime().frameCount + 1, options, world);
        float dt = options.dt;
        // A windowed run follows the real clock; the frame time from the options serves headless
        // runs only, which keeps their pace the same on each run.
        if (!options.headless) {
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (microphone)
            microphone->Feed(dt);
        world.Step(dt);
        if (frontend)
            frontend->Present();
        // Done before the test for quitting, so the last frame's files are written too.
        WriteFrameFiles(options, world, frontend.get());
        if (world.QuitRequested() || (pilot && pilot->Finished()))
            break;
    }
    // Printed however the loop ended, be it the frame limit, a closed window or a finished game.
    if (pilot)
        std::printf("%s\n", pilot->Result().Line().c_str());
    if (!options.dumpAtExit.empty() && !WriteSceneDump(world, options.dumpAtExit))
        Log::Error("Could not write the dump " + options.dumpAtExit);
    // Read last, after the exit dump has had its chance to log an error.
    return Log::HadEngineError() ? 1 : 0;
}

}  // namespace lk::app
