#pragma once
// The on-screen joystick the player walks with.
#include <string_view>

#include "engine/ui/pointer.h"

namespace lk {

enum class AxisOptions { Both, Horizontal, Vertical };
inline constexpr std::string_view kAxisOptionNames[] = {"Both", "Horizontal", "Vertical"};

/// A fixed on-screen stick: a finger that goes down on its `background` drags the `handle` up to
/// `handleRange` times the background's radius from the centre. Horizontal() and Vertical() are
/// the deflection, −1..1 on each axis, plus the input's joystick override (a script, a test or
/// the keyboard), clamped; deflections shorter than `deadZone` read as zero and longer ones than 1
/// are cut to 1. Lifting the finger, or ResetToCentre, returns the stick to the centre.
class Joystick : public InterfaceBehaviour, public PointerHandler {
    LK_BEHAVIOUR(Joystick)
public:
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;

    void Reflect(FieldVisitor& v) override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
    uint32_t HandledPointerEvents() const override { return kDown | kUp | kDrag; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vec2 Direction() const;
    /// The stick's input becomes zero and its handle returns to the centre.
    void ResetToCentre();

private:
    void OnLayout(const ui::ElementState& state) override;
    RectTransform* Background() const;
    void FollowFinger(Vec2 screenPoint);

    Vec2 fingerInput_{0};
    int finger_ = -1;
    float horizontal_ = 0, vertical_ = 0;  // dumped: the last deflection read by the layout
};

}  // namespace lk
