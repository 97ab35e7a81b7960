#include "engine/render/window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace lk::render {

namespace {

// Video and the GL driver stay loaded for the rest of the process once started: SDL would
// otherwise unload Mesa with the last window, which is slow to redo for every test and leaves the
// driver's own allocations unattributable to the leak checker.
bool InitVideo(bool headless, std::string& error) {
    static bool started = false;
    if (started)
        return true;
    if (headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Taps must arrive once: as touches, never again as synthetic mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("no OpenGL library: ") + SDL_GetError();
        return false;
    }
    started = true;
    return true;
}

void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own targets
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

// SDL falls back to drawing off screen when there is no display: a window asked for must be seen,
// so that is an error unless SDL_VIDEODRIVER asks for it by name.
bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    return std::getenv("SDL_VIDEODRIVER") || (name != "offscreen" && name != "dummy" && !name.empty());
}

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options, std::string& error) {
    if (!InitVideo(options.headless, error))
        return nullptr;
    if (!options.headless && !HasDisplay()) {
        error = "there is no display to open a window on (set DISPLAY, or run with --headless)";
        return nullptr;
    }
    RequestCoreContext();
    std::unique_ptr<GlWindow> w(new GlWindow());
    w->headless_ = options.headless;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.headless)
        flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("the window could not be created: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    w->MakeCurrent();
    w->SetVSync(options.vsync);
    w->RefreshSize();
    return w;
}

GlWindow::~GlWindow() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
}

void GlWindow::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void GlWindow::RefreshSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ <= 0 || height_ <= 0)
        SDL_GetWindowSize(window_, &width_, &height_);
}

void GlWindow::GetPointSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void GlWindow::SetVSync(bool on) {
    SDL_GL_SetSwapInterval(on && !headless_ ? 1 : 0);
}

uint32_t GlWindow::Id() const {
    return SDL_GetWindowID(window_);
}

float GlWindow::Dpi() const {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0)
        return 160;
    return ddpi;
}

int GlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

}  // namespace lk::render
