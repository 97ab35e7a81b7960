#pragma once
// Controls: things a finger presses.
#include <string_view>
#include <vector>

#include "engine/ui/graphics.h"
#include "engine/ui/pointer.h"

namespace lk {

/// The base of the controls: an `interactable` flag (anded with every canvas group above) and a
/// colour tint of `targetGraphic` for each state, faded over `fadeDuration` seconds of real time
/// in the late-update phase: disabled over pressed over selected (the last control pressed) over
/// highlighted (a finger on it) over normal. Counts fingers, so two on one control are fine.
class Selectable : public InterfaceBehaviour, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    /// `interactable` and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return fingersDown_ > 0; }
    bool IsHighlighted() const { return fingersInside_ > 0; }
    /// The tint the current state asks for (before fading).
    Color StateColor() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    /// "SetInteractable" (true or false).
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
    uint32_t HandledPointerEvents() const override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

protected:
    void ReflectSelectable(FieldVisitor& v);
    bool IsSelected() const;
    /// Shows the state's tint at once the first time the control is laid out: controls made by
    /// code get their colours set after they are added.
    void OnLayout(const ui::ElementState& state) override;

private:
    void ShowTint(Color tint);
    bool tinted_ = false;
    int fingersDown_ = 0;
    int fingersInside_ = 0;
    Color shownTint_{1, 1, 1, 1};
    Color fadeFrom_{1, 1, 1, 1};
    Color fadeTo_{1, 1, 1, 1};
    float fadeTime_ = 0;
};

/// Raises onClick when a finger that went down on it lifts on it while it is interactable.
class Button : public Selectable {
    LK_BEHAVIOUR(Button)
public:
    InterfaceEvent<> onClick;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kClick; }
    void OnPointerClick(const PointerEventData& e) override;
};

class Toggle;

/// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
class ToggleGroup : public InterfaceBehaviour {
    LK_BEHAVIOUR(ToggleGroup)
public:
    bool allowSwitchOff = false;

    void Reflect(FieldVisitor& v) override;
    /// A toggle of the group turned on: the others go off (and say so).
    void NotifyToggleOn(Toggle& toggle);

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> toggles_;
};

/// An on/off switch: a click flips `isOn` (a toggle of a group that must keep one on stays on),
/// `graphic` (the check mark) shows while on, and onValueChanged hears every real change.
class Toggle : public Selectable {
    LK_BEHAVIOUR(Toggle)
public:
    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    InterfaceEvent<bool> onValueChanged;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kClick; }
    void OnPointerClick(const PointerEventData& e) override;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

private:
    friend class ToggleGroup;
    void OnLayout(const ui::ElementState& state) override;
    void Set(bool on, bool notify);
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline constexpr std::string_view kSliderDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop",
                                                             "TopToBottom"};

/// A value between `minValue` and `maxValue` (rounded when `wholeNumbers`) set by dragging: the
/// fill rectangle stretches from the start to the value and the handle sits on it. onValueChanged
/// hears only real changes; SetValueWithoutNotify moves it silently.
class Slider : public Selectable {
    LK_BEHAVIOUR(Slider)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    InterfaceEvent<float> onValueChanged;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kDrag; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

private:
    void OnLayout(const ui::ElementState& state) override;
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void FollowFinger(Vec2 screenPoint);
};

}  // namespace lk
