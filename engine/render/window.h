#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace lk::render {

struct WindowOptions {
    bool headless = true;
    int width = 1280;
    int height = 720;
    std::string title = "Latchkey";
    bool vsync = true;
};

/// The SDL window and its OpenGL 3.3 core context, made current on open. Headless windows use
/// SDL's offscreen driver (EGL, Mesa's software renderer) and otherwise take the same path, so
/// tests exercise the code the game runs. Windows may be opened and closed in turn (tests do);
/// the first one decides the video driver, which stays loaded until the process ends.
class GlWindow {
public:
    /// Null with a message in `error` when SDL or the context cannot be set up.
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    void MakeCurrent();
    void Swap();
    /// Re-reads the drawable size after the window was resized.
    void RefreshSize();
    int Width() const { return width_; }  // drawable pixels
    int Height() const { return height_; }
    /// The size in the units SDL reports mouse positions in (points on high-density screens).
    void GetPointSize(int& width, int& height) const;
    void SetVSync(bool on);
    bool Headless() const { return headless_; }
    uint32_t Id() const;
    float Dpi() const;
    int RefreshRate() const;  // Hz; 60 when the display does not say
    SDL_Window* Handle() const { return window_; }

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool headless_ = true;
};

}  // namespace lk::render
