/*
 * Draws the network's overlay state and sends the close button's press back to it. Sync reads the
 * state and calls Build when an ad is up but no canvas exists, then switches the root on or off
 * and rewrites the countdown when its whole number changes. Build leaves behind the root, the
 * countdown text and the last number shown, which later calls of Sync compare against.
 */
#include "engine/ads/overlay.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/ui.h"

namespace lk {

namespace {

constexpr Color kBackdrop{0.012f, 0.012f, 0.018f, 1};  // linear values
constexpr Color kForeground{0.95f, 0.95f, 0.95f, 1};
constexpr Color kDim{0.65f, 0.65f, 0.7f, 1};
constexpr Color kButtonText{0.01f, 0.01f, 0.012f, 1};

// An element of the overlay: anchors, pivot, size and offset as RectTransform reads them.
SceneObject& AddElement(World& world, SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                        Vec2 pivot, Vec2 size, Vec2 position) {
    SceneObject& object = world.CreateObject(name, &parent);
    RectTransform::AddTo(object, anchorMin, anchorMax, pivot, size, position);
    return object;
}

// Centred text kept on one line; the reference returned is how Build keeps hold of the countdown's
// component.
Text& AddText(SceneObject& object, const char* text, float fontSize, Color color) {
    auto& t = object.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = TextAnchor::MiddleCenter;
    t.wrapping = false;
    return t;
}

}  // namespace

void AdOverlay::Sync() {
    const AdOverlayState& state = network_.Overlay();
    if (!root_) {
        if (!state.shown)
            return;
        Build();
    }
    if (root_->ActiveSelf() != state.shown)
        root_->SetActive(state.shown);
    if (!state.shown)
        return;
    // An ad scripted to last for ever shows no count.
    const int seconds = std::isfinite(state.secondsLeft) ? static_cast<int>(std::ceil(state.secondsLeft)) : 0;
    // Rounding up makes 4.2 seconds left read as 5, and the text empties only when nothing is
    // left.
    if (seconds == shownSeconds_)
        return;
    shownSeconds_ = seconds;
    countdown_->SetText(seconds > 0 ? ToText(seconds) : "");
}

void AdOverlay::Build() {
    SceneObject& root = world_.CreateObject("Advertisement overlay");
    world_.DontDestroyOnLoad(root);
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    canvas.overrideSorting = true;
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};

    SceneObject& backdrop =
        AddElement(world_, root, "Backdrop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop.AddComponent<Image>().color = kBackdrop;  // opaque, and a touch target: nothing below is reached
    AddText(AddElement(world_, root, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, 160}, {0, -90}), "Advertisement",
            88, kForeground);
    countdown_ = &AddText(
        AddElement(world_, root, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 320}, {0, 0}),
        "", 220, kDim);

    // Anchor and pivot are both the top right corner, so the offset sets the button 48 units in
    // from the right and top edges.
    SceneObject& close = AddElement(world_, root, "Close", {1, 1}, {1, 1}, {1, 1}, {240, 110}, {-48, -48});
    auto& plate = close.AddComponent<Image>();  // before the button, which takes it as its graphic
    std::string error;
    plate.SetSprite(world_.Assets().Load<Sprite>("ui/rounded", error));
    plate.imageType = ImageType::Sliced;  // keeps the corners round at any size
    plate.color = kForeground;
    // PressClose has to come first: it changes the state, and Sync then hides the canvas within
    // the click instead of after the next Advance.
    close.AddComponent<Button>().onClick.Subscribe([this] {
        network_.PressClose();
        Sync();
    });
    AddText(AddElement(world_, close, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Close", 52,
            kButtonText);
    root_ = &root;
    // No count of zero or more equals -1, so the Sync that called Build goes on to write the new
    // text.
    shownSeconds_ = -1;
}

}  // namespace lk
