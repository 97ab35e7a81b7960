#pragma once
// A view that scrolls its content under a finger.
#include "engine/ui/pointer.h"

namespace lk {

enum class MovementType { Unrestricted, Elastic, Clamped };

/// Moves `content` inside `viewport` (its own rectangle when unset; give the viewport a RectMask
/// to clip) by dragging, horizontally and/or vertically. Clamped keeps the content covering the
/// viewport, elastic lets it overshoot and springs back over about `elasticity` seconds. With
/// `inertia` a flick glides on, slowing by `decelerationRate` per second. Positions are fractions:
/// 0 shows the content's left or bottom edge, 1 its right or top edge. Moves in the late-update
/// phase in real time.
class ScrollRect : public InterfaceBehaviour, public PointerHandler {
    LK_BEHAVIOUR(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<Vec2> onValueChanged;

    void Reflect(FieldVisitor& v) override;
    void LateUpdate() override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
    uint32_t HandledPointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    void StopMovement() { velocity_ = Vec2(0); }
    Vec2 Velocity() const { return velocity_; }

private:
    /// The content's and the viewport's corners on screen now; false without both.
    struct Boxes {
        Vec2 contentMin, contentMax, viewMin, viewMax;
    };
    bool GetBoxes(Boxes& out) const;
    RectTransform* Viewport() const;
    /// How far the content lies outside the allowed range, in units (0 when inside).
    Vec2 Overshoot(Vec2 offset) const;
    void MoveContent(Vec2 delta);
    Vec2 RubberDelta(Vec2 overshoot) const;

    Vec2 velocity_{0};
    Vec2 lastPosition_{0};
    bool dragging_ = false;
    int dragFinger_ = -1;
};

}  // namespace lk
