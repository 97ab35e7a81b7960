/*
 * Joins a world to a window and an OpenGL renderer. Create opens both and registers a render-phase
 * hook that copies the world into a FrameDesc, draws it and then draws the interface over it. The
 * caller pumps events before the world updates and calls Present after it has rendered; Present
 * shows the image and measures the time between frames. The window, renderer and reused frame data
 * live in Impl, whose address the hook holds, so the destructor must disarm the hook before they
 * go. Size changes pass through SyncSizes, which keeps Graphics and the touch mapping in step.
 */
#include <SDL.h>

#include "engine/input.h"
#include "engine/render.h"
#include "engine/render/frame_builder.h"
#include "engine/render/image_file.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace lk {

// Holds references into the world, so the world must outlive the display. The window is declared
// before the renderer and is therefore destroyed after it.
struct Display::Impl {
    Impl(World& w, const DisplayOptions& o)
        : world(w), options(o), graphics(w.GetService<Graphics>()), events(w.GetInput()) {}

    void RenderFrame();
    void ApplySettings();
    void SyncSizes();

    World& world;
    DisplayOptions options;
    Graphics& graphics;
    EventTranslator events;
    std::unique_ptr<render::GlWindow> window;
    std::unique_ptr<render::Renderer> renderer;
    render::FrameBuilder builder;
    render::FrameDesc frame;
    RenderStats stats;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Starts at -1 so that the first ApplySettings sees a different level and sends the quality
    // profile to the renderer.
    int appliedQuality = -1;
    bool appliedVSync = false;
    uint64_t lastPresent = 0;
};

namespace {

render::GpuQuality ToGpu(const QualityProfile& p) {
    render::GpuQuality q;
    q.maxTextureSize = p.maxTextureSize;
    q.shadowMapSize = p.shadowMapSize;
    q.maxShadowedLights = p.maxShadowedLights;
    q.softShadows = p.softShadows;
    q.maxLightsPerDraw = p.maxLightsPerDraw;
    q.aoSamples = p.aoSamples;
    q.aoDivisor = p.aoDivisor;
    q.anisotropy = p.anisotropy;
    return q;
}

}  // namespace

// Returns null after logging the reason if either the window or the renderer fails. Nothing in the
// world has been touched by then, so a failed call leaves no hook or overlay target behind.
std::unique_ptr<Display> Display::Create(World& world, const DisplayOptions& options) {
    auto impl = std::make_unique<Impl>(world, options);
    std::string error;
    render::WindowOptions w{options.headless, options.width, options.height, options.title, options.vsync};
    impl->window = render::GlWindow::Open(w, error);
    if (impl->window)
        impl->renderer = render::Renderer::Create(error);
    if (!impl->renderer) {
        Log::Error("No display: " + error);
        return nullptr;
    }
    Impl* raw = impl.get();
    world.GetService<OverlayService>().SetTarget(&raw->renderer->Overlay());
    // The hook captures a bare Impl pointer, so it also takes a weak reference to this flag.
    // Holding a shared one would keep the flag alive and defeat the test.
    std::weak_ptr<bool> alive = raw->alive;
    world.AddPhaseHook(Phase::Render, [raw, alive](float) {
        // The world outlives a display a test destroys early; its hook then does nothing.
        if (!alive.expired())
            raw->RenderFrame();
    });
    raw->graphics.vSync = options.vsync;
    // The window was opened with this same setting, so recording it as applied spares
    // ApplySettings a needless SetVSync until the game changes it.
    raw->appliedVSync = options.vsync;
    raw->graphics.SetSafeInsets(options.safeLeft, options.safeRight, options.safeTop, options.safeBottom);
    world.GetScreen().dpi = raw->window->Dpi();
    // A scripted run hears no controller: what it plays stays the same on every machine.
    if (!options.headless)
        raw->events.StartGamepads();
    // Runs before the first frame so that Graphics has a native size and mouse positions can
    // already be converted.
    raw->SyncSizes();
    return std::unique_ptr<Display>(new Display(std::move(impl)));
}

Display::Display(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Display::~Display() {
    impl_->alive.reset();
    OverlayService& overlay = impl_->world.GetService<OverlayService>();
    // Another display may have installed its own overlay since; the target is cleared only while
    // it still points at this renderer.
    if (&overlay.Target() == &impl_->renderer->Overlay())
        overlay.SetTarget(nullptr);
    impl_->window->MakeCurrent();  // GL objects are freed with their context current
    impl_->renderer.reset();
}

void Display::Impl::SyncSizes() {
    window->RefreshSize();
    graphics.SetNative(window->Width(), window->Height(), window->RefreshRate());
    int pw = 0, ph = 0;
    window->GetPointSize(pw, ph);
    const Screen& screen = world.GetScreen();
    events.SetSizes(pw, ph, screen.width, screen.height);
}

// Compares against the last applied values, so a game can change the settings at any time and they
// reach the renderer once, at the start of the next frame.
void Display::Impl::ApplySettings() {
    if (graphics.QualityLevel() != appliedQuality) {
        appliedQuality = graphics.QualityLevel();
        renderer->SetQuality(ToGpu(graphics.Quality()));
    }
    if (graphics.vSync != appliedVSync) {
        appliedVSync = graphics.vSync;
        window->SetVSync(appliedVSync);
    }
}

void Display::Impl::RenderFrame() {
    // Comes first because the quality change, the pictures and the drawing below all need this
    // window's context.
    window->MakeCurrent();
    ApplySettings();
    if (ModelPictures* pictures = world.FindService<ModelPictures>())
        renderer->DrawPictures(*pictures);
    builder.Build(world, frame);
    renderer->Render(frame, graphics.RenderWidth(), graphics.RenderHeight(), window->Width(),
                     window->Height());
    // The interface paints now, after every other render hook, so its quads are never a frame late.
    world.GetService<OverlayService>().Paint();
    const Screen& screen = world.GetScreen();
    renderer->DrawOverlay(float(screen.width), float(screen.height));
    const render::FrameCounters& c = renderer->Counters();
    stats = {c.cameras, c.drawCalls, c.lights, c.particles, c.shadowMapsRendered, c.shaderBuilds};
}

bool Display::PumpEvents() {
    Impl& d = *impl_;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Sizes are refreshed before the event is translated, so pointer events later in the batch
        // are scaled by the new window size.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            d.SyncSizes();
        // Translate stands on the left of && so that it still runs after a close request; the
        // other way round, the rest of the batch would be polled and lost.
        open = d.events.Translate(e) && open;
    }
    d.events.Flush();
    // The render resolution may have changed since the last batch; touches follow the Screen.
    int pw = 0, ph = 0;
    d.window->GetPointSize(pw, ph);
    d.events.SetSizes(pw, ph, d.world.GetScreen().width, d.world.GetScreen().height);
    return open;
}

void Display::Present() {
    Impl& d = *impl_;
    // Nobody sees an off-screen window: headless frames stay in the output target for screenshots.
    if (!d.window->Headless()) {
        d.window->MakeCurrent();
        d.renderer->CopyToWindow(d.window->Width(), d.window->Height());
        d.window->Swap();
    }
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    // Headless runs go as fast as they can; a window without vertical sync waits for the target.
    const int target = d.graphics.targetFrameRate;
    if (!d.window->Headless() && !d.graphics.vSync && target > 0 && d.lastPresent != 0) {
        // With a counter of 10,000,000 ticks a second and a target of 60, a frame lasts 166,666
        // ticks. If 100,000 have passed, 66,666 remain, which becomes a 6 ms delay because the
        // division drops the fraction.
        const uint64_t due = d.lastPresent + frequency / uint64_t(target);
        if (now < due) {
            SDL_Delay(uint32_t((due - now) * 1000 / frequency));
            // Read again so that the recorded frame time includes the wait.
            now = SDL_GetPerformanceCounter();
        }
    }
    // Zero means nothing has been presented yet, so the first call only sets the starting point
    // and records no time.
    if (d.lastPresent != 0)
        d.graphics.RecordFrameTime(float(double(now - d.lastPresent) / double(frequency)));
    d.lastPresent = now;
}

void Display::ReadPixels(ImageData& out) {
    impl_->window->MakeCurrent();
    impl_->renderer->ReadOutput(out);
}

bool Display::WriteScreenshot(const std::string& pngPath) {
    ImageData image;
    ReadPixels(image);
    return render::WritePngFile(pngPath, image);
}

int Display::Width() const {
    return impl_->window->Width();
}
int Display::Height() const {
    return impl_->window->Height();
}
int Display::TargetWidth() const {
    return impl_->renderer->SceneWidth();
}
int Display::TargetHeight() const {
    return impl_->renderer->SceneHeight();
}
const RenderStats& Display::Stats() const {
    return impl_->stats;
}
Vec2 Display::RunAreaPoint() const {
    const Screen& screen = impl_->world.GetScreen();
    // Uses the Screen's size, not the window's, because touches are measured in Screen pixels.
    return {Input::kRunAreaX * float(screen.width), Input::kRunAreaY * float(screen.height)};
}

}  // namespace lk
