/*
 * Holds the interface's shared state and forwards the public Interface calls to it. In the
 * interface-events phase the core lays out, dispatches the touches and then moves the pad focus;
 * before the overlay is drawn it lays out again and paints. Queries go through EnsureLayout, which
 * reuses a pass already run in the current frame, so rectangles changed after that pass show up
 * once UpdateLayout or another pass has run.
 */
#include "engine/ui/interface_core.h"

#include <algorithm>

#include "engine/core/log.h"

namespace lk {

Interface::Interface(World& world) : core_(std::make_unique<ui::InterfaceCore>(world)) {}
Interface::~Interface() = default;

bool Interface::IsPointerOverInterface(Vec2 screenPoint) {
    core_->EnsureLayout();
    return core_->layout.TopObject(screenPoint) != nullptr;
}

bool Interface::IsPointerOverInterface(int fingerId) {
    for (const Touch& t : core_->world.GetInput().Touches())
        if (t.fingerId == fingerId)
            return IsPointerOverInterface(t.position);
    return false;
}

int Interface::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) {
    core_->EnsureLayout();
    core_->layout.Raycast(screenPoint, out);
    return int(out.size());
}

void Interface::UpdateLayout() {
    core_->Layout();
}
SceneObject* Interface::CurrentSelected() const {
    return core_->selected.Get();
}
void Interface::SetSelected(SceneObject* object) {
    core_->selected = object;
}
void Interface::SetDragThreshold(float pixels) {
    core_->dragThreshold = pixels;
}

namespace ui {

InterfaceCore::InterfaceCore(World& w) : world(w) {
    canvases_.reserve(32);
    world.AddPhaseHook(Phase::InterfaceEvents, [this](float) { InterfaceEvents(); });
    // The overlay service runs the painters right before the renderer draws the overlay.
    world.GetService<OverlayService>().AddPainter([this] { Render(); });
}

void InterfaceCore::AddCanvas(Canvas& canvas) {
    static uint32_t lastSequence = 0;
    // Numbers start at 1 and grow with each call, so canvases of equal sortingOrder draw in the
    // order they were added.
    canvas.sequence_ = ++lastSequence;
    canvases_.emplace_back(&canvas);
}

void InterfaceCore::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out references whose canvas is already gone.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void InterfaceCore::Layout() {
    layout.Run(canvases_, world.GetScreen());
    layoutFrame_ = world.GetTime().frameCount;
}

void InterfaceCore::EnsureLayout() {
    if (layoutFrame_ != world.GetTime().frameCount)
        Layout();
}

void InterfaceCore::InterfaceEvents() {
    // Touches must be tested against freshly placed rectangles. The pad focus runs after the
    // pointers, so while it holds a control it has the last word on `selected`.
    Layout();
    pointers.Run(world.GetInput().Touches(), layout, dragThreshold, selected);
    padFocus.Run(world, layout, selected);
}

void InterfaceCore::Render() {
    Layout();
    OverlayTarget& target = world.GetService<OverlayService>().Target();
    DrawContext(*this, target).Paint(layout);
}

FontSet InterfaceCore::Fonts(const std::string& family) {
    for (const FamilyFonts& f : families_)
        if (f.family == family)
            return f.set;
    FontSet set;
    std::string error;
    const bool isFile = family.ends_with(".ttf") || family.ends_with(".otf");
    if (isFile) {
        set.regular = fonts.OpenFont(world.Assets().FullPath(family), error);
    } else {
        set.regular = fonts.FindFont(family, false, error);
        // A missing bold face goes unlogged, because the check below looks at the regular one
        // alone.
        if (set.regular >= 0)
            set.bold = fonts.FindFont(family, true, error);
    }
    if (set.regular < 0) {
        Log::Error("Interface font '" + family + "': " + error);
        if (!family.empty())
            set = Fonts("");
    }
    // A failed lookup is cached with its fallback, so a missing family is searched for and logged
    // once.
    families_.push_back({family, set});
    return set;
}

}  // namespace ui
}  // namespace lk
