#pragma once
// The base of the interface's behaviours and the rectangle every element has.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/overlay.h"

namespace lk {

class Interface;
namespace ui {
struct ElementState;
class InterfaceCore;
class LayoutWalk;
}  // namespace ui

/// Base of every interface behaviour, so the layout walk finds an object's parts with one cast
/// per behaviour. `OnLayout` runs in each layout pass (twice a frame: before the interface events
/// and in the render phase) on active, enabled elements, before their children are placed.
class InterfaceBehaviour : public Behaviour {
public:
    enum class Role : uint8_t { Other, Rect, Canvas, Group, Mask, Graphic, Fitter };
    Role GetRole() const { return role_; }

protected:
    explicit InterfaceBehaviour(Role role = Role::Other) : role_(role) {}
    Interface& GetInterface() const;

private:
    friend class ui::LayoutWalk;
    virtual void OnLayout(const ui::ElementState& state) { (void)state; }
    Role role_;
};

/// Where an element sits in its parent (see RectSpec in docs/ui.md): anchors as fractions of the
/// parent, a pivot as a fraction of itself, a size added to the anchors' span, and the pivot's
/// offset from the anchors, in canvas units. The layout writes the resulting screen rectangle
/// each pass; reading it costs nothing. An object under a canvas without one fills its parent.
class RectTransform : public InterfaceBehaviour {
    LK_BEHAVIOUR(RectTransform)
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0};

    RectTransform() : InterfaceBehaviour(Role::Rect) {}
    void Reflect(FieldVisitor& v) override;

    /// The rectangle on screen, in pixels from the bottom-left, as of the last layout pass.
    const ScreenRect& WorldRect() const { return worldRect_; }
    /// Its size in canvas units, and screen pixels per unit, as of the last layout pass.
    Vec2 Size() const { return size_; }
    Vec2 PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Anchors and size for a rectangle that fills its parent with the given insets (units).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    /// Adds a rectangle to an object built in code (dropdown lists, overlays).
    static RectTransform& AddTo(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                                Vec2 position);

private:
    friend class ui::LayoutWalk;
    void Place(const ScreenRect& rect, Vec2 pixelsPerUnit);
    ScreenRect worldRect_;
    Vec2 size_{0};
    Vec2 pixelsPerUnit_{1};
    Vec2 screenPosition_{0};  // dumped: the bottom-left corner on screen
    Vec2 screenSize_{0};
};

/// The root of a drawn interface: an overlay over the 3D image covering the screen. Canvases draw
/// in order of `sortingOrder` (lower first; ties in the order they were enabled), each in
/// hierarchy order (parents before children, earlier siblings first). A canvas inside another one
/// belongs to it unless `overrideSorting` is set, when it sorts on its own. Registers with the
/// Interface while enabled.
class Canvas : public InterfaceBehaviour {
    LK_BEHAVIOUR(Canvas)
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    Canvas() : InterfaceBehaviour(Role::Canvas) {}
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    /// Screen pixels per canvas unit as of the last layout pass.
    float ScaleFactor() const { return scaleFactor_; }

private:
    friend class ui::LayoutWalk;
    friend class ui::InterfaceCore;
    float scaleFactor_ = 1;
    uint32_t sequence_ = 0;  // when it was enabled, to order canvases of equal sort order
};

/// Sizes a root canvas for the screen: with `uiScaleMode` 0 every unit is `scaleFactor` pixels;
/// with 1 the canvas scales from `referenceResolution` following the width (`matchWidthOrHeight`
/// 0), the height (1) or a log-space blend. With `useSafeArea` the canvas covers only the screen's
/// safe area, so anchors keep clear of notches and rounded corners.
class CanvasScaler : public InterfaceBehaviour {
    LK_BEHAVIOUR(CanvasScaler)
public:
    int uiScaleMode = 1;
    float scaleFactor = 1;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    bool useSafeArea = false;

    void Reflect(FieldVisitor& v) override;
    /// The canvas's rectangle on a screen and its pixels per unit.
    ScreenRect CanvasRect(const Screen& screen) const;
    float ScaleFor(const Screen& screen) const;
};

/// Fades and locks a subtree: `alpha` multiplies every graphic below, `interactable` false makes
/// every control below inert and drawn disabled, `blocksRaycasts` false lets touches pass through
/// its graphics. Nested groups multiply; `ignoreParentGroups` starts afresh. Read by each layout pass.
class CanvasGroup : public InterfaceBehaviour {
    LK_BEHAVIOUR(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup() : InterfaceBehaviour(Role::Group) {}
    void Reflect(FieldVisitor& v) override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
};

/// Clips everything below it, drawing and touches, to its own rectangle (the viewport of a scroll
/// view).
class RectMask : public InterfaceBehaviour {
    LK_BEHAVIOUR(RectMask)
public:
    RectMask() : InterfaceBehaviour(Role::Mask) {}
};

}  // namespace lk
