/*
 * Scrolls a content rectangle inside a viewport by drag, by glide and by set position. Drag events
 * move the content with the finger and build up a velocity; once the drag ends, LateUpdate uses
 * that velocity to glide, or springs the content back. Overshoot gives the correction that brings
 * the content back in range, and every move goes through MoveContent, which raises onValueChanged.
 * Offsets and velocity are in screen pixels until MoveContent converts them.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/ui/layout_walk.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ScrollRect)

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

bool ScrollRect::GetBoxes(Boxes& out) const {
    const RectTransform* c = content.Get();
    const RectTransform* view = Viewport();
    if (!c || !view)
        return false;
    const ScreenRect box = ui::CurrentScreenRect(*c), viewBox = view->WorldRect();
    out = {{box.x, box.y},
           {box.x + box.width, box.y + box.height},
           {viewBox.x, viewBox.y},
           {viewBox.x + viewBox.width, viewBox.y + viewBox.height}};
    return true;
}

// In screen pixels. A content smaller than the viewport counts as the viewport's size around its
// pivot, so it rests where its pivot puts it.
Vec2 ScrollRect::Overshoot(Vec2 offset) const {
    Boxes b;
    if (!GetBoxes(b))
        return Vec2(0);
    Vec2 result(0);
    for (int a = 0; a < 2; ++a) {
        // With a viewport of 0..100, a content of 0..60 and pivot 1, the excess is 40 and the
        // content counts as -40..60. The result is 40, which moves the real content to 40..100,
        // against the top or right edge.
        const float excess = (b.viewMax[a] - b.viewMin[a]) - (b.contentMax[a] - b.contentMin[a]);
        if (excess > 0) {
            b.contentMin[a] -= excess * content->pivot[a];
            b.contentMax[a] += excess * (1 - content->pivot[a]);
        }
        // The result is what must be added to the offset: content at 10..310 over a viewport of
        // 0..100 gives -10. The small tolerance keeps rounding from moving a content at rest.
        const float minOffset = b.viewMin[a] - (b.contentMin[a] + offset[a]);
        const float maxOffset = b.viewMax[a] - (b.contentMax[a] + offset[a]);
        if (minOffset < -0.001f)
            result[a] = minOffset;
        else if (maxOffset > 0.001f)
            result[a] = maxOffset;
    }
    return result;
}

// Takes screen pixels. A zero move returns early, so listeners hear nothing while the content
// rests.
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
    // The first finger owns the drag until it lifts; others are ignored. Taking hold also stops a
    // running glide.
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
    // While a finger drags, OnDrag alone moves the content.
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
            // The power makes the slowdown independent of frame rate: at 0.135, a velocity of 1000
            // is 135 after one second. Below 1 pixel per second it is cut to 0, which ends the
            // glide and its events.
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
    Boxes b;
    if (!GetBoxes(b))
        return Vec2(0);
    Vec2 result(0);
    for (int a = 0; a < 2; ++a) {
        const float room = (b.contentMax[a] - b.contentMin[a]) - (b.viewMax[a] - b.viewMin[a]);
        // A content no larger than the viewport has no room to scroll, so the fraction is 0 or 1
        // and nothing is divided by zero.
        result[a] = room <= 0 ? (b.viewMin[a] > b.contentMin[a] ? 1.0f : 0.0f)
                              : (b.viewMin[a] - b.contentMin[a]) / room;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Boxes b;
    if (!GetBoxes(b))
        return;
    Vec2 delta(0);
    for (int a = 0; a < 2; ++a) {
        const float room = (b.contentMax[a] - b.contentMin[a]) - (b.viewMax[a] - b.viewMin[a]);
        // Inverts NormalizedPosition: viewport 0..100 and content -50..250 leave room 200 and read
        // 0.25; asking for 1 gives a delta of -150 and content at -200..100. The position is not
        // limited to 0..1.
        if (room > 0)
            delta[a] = (b.viewMin[a] - position[a] * room) - b.contentMin[a];
    }
    // Otherwise a glide still running would carry the content away from the position just set.
    velocity_ = Vec2(0);
    MoveContent(delta);
}

}  // namespace lk
