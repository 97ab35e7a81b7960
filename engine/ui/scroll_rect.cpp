#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/ui/layout_walk.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ScrollRect)

namespace {

struct Span2 {
    Vec2 min, max;
};

Span2 SpanOf(const ScreenRect& r) {
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

}  // namespace

void ScrollRect::Reflect(FieldVisitor& v) {
    v.Editor("content", content);
    v.Editor("viewport", viewport);
    v.Editor("horizontal", horizontal);
    v.Editor("vertical", vertical);
    v.Editor("movementType", movementType);
    v.Editor("elasticity", elasticity);
    v.Editor("inertia", inertia);
    v.Editor("decelerationRate", decelerationRate);
}

bool ScrollRect::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    return Dispatch(method, arg,
                    {{"SetVerticalNormalizedPosition",
                      [this](const MessageArg& a) {
                          float y = 0;
                          if (ArgToFloat(a, y))
                              SetVerticalNormalizedPosition(y);
                      }},
                     {"StopMovement", [this](const MessageArg&) { StopMovement(); }}});
}

RectTransform* ScrollRect::Viewport() const {
    return viewport ? viewport.Get() : GetComponent<RectTransform>();
}

// In screen pixels. A content smaller than the viewport counts as the viewport's size around its
// pivot, so it rests where its pivot puts it.
Vec2 ScrollRect::Overshoot(Vec2 offset) const {
    const RectTransform* c = content.Get();
    const RectTransform* view = Viewport();
    if (!c || !view)
        return Vec2(0);
    Span2 box = SpanOf(ui::CurrentScreenRect(*c));
    const Span2 viewBox = SpanOf(view->WorldRect());
    Vec2 result(0);
    for (int a = 0; a < 2; ++a) {
        const float excess = (viewBox.max[a] - viewBox.min[a]) - (box.max[a] - box.min[a]);
        if (excess > 0) {
            box.min[a] -= excess * c->pivot[a];
            box.max[a] += excess * (1 - c->pivot[a]);
        }
        const float minOffset = viewBox.min[a] - (box.min[a] + offset[a]);
        const float maxOffset = viewBox.max[a] - (box.max[a] + offset[a]);
        if (minOffset < -0.001f)
            result[a] = minOffset;
        else if (maxOffset > 0.001f)
            result[a] = maxOffset;
    }
    return result;
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = content.Get();
    if (!c || delta == Vec2(0))
        return;
    c->anchoredPosition += delta / c->PixelsPerUnit();
    onValueChanged.Raise(NormalizedPosition());
}

Vec2 ScrollRect::RubberDelta(Vec2 overshoot) const {
    // Past the edge the content follows the finger less and less, so it can never be pulled far.
    const RectTransform* view = Viewport();
    const Vec2 size = view ? Vec2(view->WorldRect().width, view->WorldRect().height) : Vec2(1);
    Vec2 factor(1);
    for (int a = 0; a < 2; ++a)
        if (overshoot[a] != 0)
            factor[a] = 1.0f / (1.0f + 3.0f * std::abs(overshoot[a]) / std::max(1.0f, size[a]));
    return factor;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (dragging_)
        return;
    dragging_ = true;
    dragFinger_ = e.fingerId;
    velocity_ = Vec2(0);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || e.fingerId != dragFinger_)
        return;
    Vec2 delta(horizontal ? e.delta.x : 0, vertical ? e.delta.y : 0);
    if (movementType == MovementType::Elastic)
        delta *= RubberDelta(Overshoot(Vec2(0)));
    if (movementType == MovementType::Clamped)
        delta += Overshoot(delta);
    MoveContent(delta);
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    if (dt > 0)
        velocity_ += (delta / dt - velocity_) * std::min(1.0f, dt * 10);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (e.fingerId != dragFinger_)
        return;
    dragging_ = false;
    dragFinger_ = -1;
}

void ScrollRect::LateUpdate() {
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    if (dragging_ || dt <= 0 || !content)
        return;
    const Vec2 over = Overshoot(Vec2(0));
    Vec2 move(0);
    for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && over[a] != 0) {
            // Springs back over about `elasticity` seconds.
            move[a] = over[a] * std::min(1.0f, dt / std::max(1e-3f, elasticity));
            velocity_[a] = 0;
        } else if (inertia) {
            velocity_[a] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[a]) < 1)
                velocity_[a] = 0;
            move[a] = velocity_[a] * dt;
        } else {
            velocity_[a] = 0;
        }
    }
    if (movementType == MovementType::Clamped)
        move += Overshoot(move);
    MoveContent(move);
}

Vec2 ScrollRect::NormalizedPosition() const {
    const RectTransform* c = content.Get();
    const RectTransform* view = Viewport();
    if (!c || !view)
        return Vec2(0);
    const Span2 box = SpanOf(ui::CurrentScreenRect(*c));
    const Span2 viewBox = SpanOf(view->WorldRect());
    Vec2 result(0);
    for (int a = 0; a < 2; ++a) {
        const float room = (box.max[a] - box.min[a]) - (viewBox.max[a] - viewBox.min[a]);
        result[a] =
            room <= 0 ? (viewBox.min[a] > box.min[a] ? 1.0f : 0.0f) : (viewBox.min[a] - box.min[a]) / room;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const RectTransform* c = content.Get();
    const RectTransform* view = Viewport();
    if (!c || !view)
        return;
    const Span2 box = SpanOf(ui::CurrentScreenRect(*c));
    const Span2 viewBox = SpanOf(view->WorldRect());
    Vec2 delta(0);
    for (int a = 0; a < 2; ++a) {
        const float room = (box.max[a] - box.min[a]) - (viewBox.max[a] - viewBox.min[a]);
        if (room > 0)
            delta[a] = (viewBox.min[a] - position[a] * room) - box.min[a];
    }
    velocity_ = Vec2(0);
    MoveContent(delta);
}

}  // namespace lk
