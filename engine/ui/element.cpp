/*
 * Holds the data the layout reads from elements, canvases and groups, and the results it writes
 * back. The layout calls Place to store a rectangle in pixels and units, while CanvasRect and
 * ScaleFor give a root canvas its area and scale. Canvases enter and leave the interface core as
 * they are enabled and disabled.
 */
#include "engine/ui/element.h"

#include "engine/ui/bindings.h"
#include "engine/ui/interface_core.h"
#include "engine/ui/layout_math.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(RectTransform)
LK_REGISTER_BEHAVIOUR(Canvas)
LK_REGISTER_BEHAVIOUR(CanvasScaler)
LK_REGISTER_BEHAVIOUR(CanvasGroup)
LK_REGISTER_BEHAVIOUR(RectMask)

Interface& InterfaceBehaviour::GetInterface() const {
    return GetWorld().GetService<Interface>();
}

void RectTransform::Reflect(FieldVisitor& v) {
    v.Editor("anchorMin", anchorMin);
    v.Editor("anchorMax", anchorMax);
    v.Editor("pivot", pivot);
    v.Editor("sizeDelta", sizeDelta);
    v.Editor("anchoredPosition", anchoredPosition);
    v.State("screenPosition", screenPosition_);
    v.State("screenSize", screenSize_);
}

// Stores one result in several forms; the position and size copies are what Reflect exposes as
// state. 200 by 100 pixels at 2 pixels per unit gives a size of 100 by 50, so pixelsPerUnit must
// not be zero.
void RectTransform::Place(const ScreenRect& rect, Vec2 pixelsPerUnit) {
    worldRect_ = rect;
    pixelsPerUnit_ = pixelsPerUnit;
    screenPosition_ = {rect.x, rect.y};
    screenSize_ = {rect.width, rect.height};
    size_ = screenSize_ / pixelsPerUnit;
}

RectTransform& RectTransform::AddTo(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                    Vec2 size, Vec2 position) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

// Uses the current pivot, so set that first. In a parent 200 wide, insets of 10 left and 30 right
// with pivot 0.5 give a size delta of -40 and an offset of -10: a width of 160 that starts at 10.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // The rectangle's corner is the pivot's offset minus its share of the shrunk size.
    anchoredPosition = {left - (left + right) * pivot.x, bottom - (bottom + top) * pivot.y};
}

void Canvas::Reflect(FieldVisitor& v) {
    v.Editor("sortingOrder", sortingOrder);
    v.Editor("overrideSorting", overrideSorting);
}

void Canvas::OnEnable() {
    GetInterface().Core().AddCanvas(*this);
}
void Canvas::OnDisable() {
    GetInterface().Core().RemoveCanvas(*this);
}

void CanvasScaler::Reflect(FieldVisitor& v) {
    v.Editor("uiScaleMode", uiScaleMode);
    v.Editor("scaleFactor", scaleFactor);
    v.Editor("referenceResolution", referenceResolution);
    v.Editor("matchWidthOrHeight", matchWidthOrHeight);
    v.Editor("useSafeArea", useSafeArea);
}

ScreenRect CanvasScaler::CanvasRect(const Screen& screen) const {
    // An empty safe area falls back to the whole screen.
    if (useSafeArea && screen.safeArea.width > 0 && screen.safeArea.height > 0)
        return {screen.safeArea.x, screen.safeArea.y, screen.safeArea.width, screen.safeArea.height};
    return {0, 0, float(screen.width), float(screen.height)};
}

float CanvasScaler::ScaleFor(const Screen& screen) const {
    // A zero or negative factor counts as 1, which keeps the scale usable as a divisor.
    if (uiScaleMode == 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Scaled from the area the canvas covers, so a reference layout fits inside the safe area.
    const ScreenRect area = CanvasRect(screen);
    return ui::ScaleForScreen({area.width, area.height}, referenceResolution, matchWidthOrHeight);
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Editor("alpha", alpha);
    v.Editor("interactable", interactable);
    v.Editor("blocksRaycasts", blocksRaycasts);
    v.Editor("ignoreParentGroups", ignoreParentGroups);
}

bool CanvasGroup::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    // A non-numeric argument leaves alpha as it was; numbers are stored without clamping.
    return Dispatch(method, arg, {{"SetAlpha", [this](const MessageArg& a) { ArgToFloat(a, alpha); }}});
}

}  // namespace lk
