/*
 * Hands the runner an engine display behind the Frontend interface, each call passed straight
 * through, so the runner never handles the display itself.
 */
#include "app/frontend.h"

#include "engine/render.h"

namespace lk::app {

namespace {

class DisplayFrontend : public Frontend {
public:
    // Takes sole ownership, so the display goes when the frontend does.
    explicit DisplayFrontend(std::unique_ptr<Display> display) : display_(std::move(display)) {}
    bool PumpEvents() override { return display_->PumpEvents(); }
    void Present() override { display_->Present(); }
    bool WriteScreenshot(const std::string& pngPath) override { return display_->WriteScreenshot(pngPath); }

private:
    std::unique_ptr<Display> display_;
};

}  // namespace

std::unique_ptr<Frontend> CreateFrontend(World& world, bool headless, std::string& error) {
    DisplayOptions options;
    options.headless = headless;
    // The size is read from the world, which must therefore be built first and hold its screen
    // size by now.
    options.width = world.GetScreen().width;
    options.height = world.GetScreen().height;
    options.vsync = !headless;  // headless frames run as fast as they can
    auto display = Display::Create(world, options);
    if (!display) {
        error = "Could not open a window with OpenGL 3.3 (see the log above)";
        return nullptr;
    }
    return std::make_unique<DisplayFrontend>(std::move(display));
}

}  // namespace lk::app
