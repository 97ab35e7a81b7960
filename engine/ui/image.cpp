/*
 * Draws an Image as a plain, sliced or filled set of quads. Populate takes the shaded colour, the
 * texture and the laid-out rectangle from the draw context, then picks a path by imageType. Linear
 * fills cut the rectangle and its texture coordinates by the same fractions, while radial fills
 * are built from vertical strips. The file also holds the field reflection shared through Graphic
 * and the message that sets the fill amount.
 */
#include <algorithm>
#include <cmath>

#include "engine/ui/bindings.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/graphics.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Image)

namespace {

constexpr ScreenRect kFullUv{0, 0, 1, 1};

// The part [from, to] (fractions) of a rectangle and of its texture coordinates along one axis.
void Span(const ScreenRect& rect, const ScreenRect& uv, bool vertical, float from, float to,
          ScreenRect& outRect, ScreenRect& outUv) {
    outRect = rect;
    outUv = uv;
    if (vertical) {
        outRect.y = rect.y + rect.height * from;
        outRect.height = rect.height * (to - from);
        outUv.y = uv.y + uv.height * from;
        outUv.height = uv.height * (to - from);
    } else {
        outRect.x = rect.x + rect.width * from;
        outRect.width = rect.width * (to - from);
        outUv.x = uv.x + uv.width * from;
        outUv.width = uv.width * (to - from);
    }
}

// Shrinks one side to the image's proportions and centres the result: a square image in a 200x100
// rectangle becomes 100x100, moved 50 to the right. Any empty size returns the rectangle as it is,
// which avoids dividing by zero.
ScreenRect FitAspect(const ScreenRect& rect, const ImageData& image) {
    if (image.width <= 0 || image.height <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    const float aspect = float(image.width) / float(image.height);
    ScreenRect fitted = rect;
    if (rect.width / rect.height > aspect) {
        fitted.width = rect.height * aspect;
        fitted.x += (rect.width - fitted.width) * 0.5f;
    } else {
        fitted.height = rect.width / aspect;
        fitted.y += (rect.height - fitted.height) * 0.5f;
    }
    return fitted;
}

void DrawSliced(ui::DrawContext& draw, const ScreenRect& rect, const Sprite& sprite, Color color,
                TextureId texture) {
    const Vec2 ppu = draw.State().pixelsPerUnit;
    // The border holds left, bottom, right and top in x, y, z and w; pixelsPerUnit turns it into
    // screen size.
    float left = sprite.border.x * ppu.x, bottom = sprite.border.y * ppu.y;
    float right = sprite.border.z * ppu.x, top = sprite.border.w * ppu.y;
    // A rectangle smaller than its borders shrinks them evenly instead of overlapping them.
    const float shrinkX = std::min(1.0f, rect.width / std::max(1e-3f, left + right));
    // With borders of 20 and 20 in a height of 30, the factor is 0.75 and each becomes 15, leaving
    // no middle. The small minimum keeps zero borders from dividing by zero.
    const float shrinkY = std::min(1.0f, rect.height / std::max(1e-3f, bottom + top));
    left *= shrinkX, right *= shrinkX, bottom *= shrinkY, top *= shrinkY;
    const float w = float(sprite.image.width), h = float(sprite.image.height);
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    // Texture cuts use the unshrunk border, so a shrunken corner still shows its whole artwork,
    // only smaller.
    const float us[4] = {0, sprite.border.x / w, 1 - sprite.border.z / w, 1};
    const float vs[4] = {0, sprite.border.y / h, 1 - sprite.border.w / h, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            draw.Quad({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                      {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, color, texture);
}

// Radial fill as thin columns: along one column the direction from the centre turns steadily, so
// the filled part of it is at most two runs, split where the column crosses the start ray or the
// ray at the fill angle.
class RadialFill {
public:
    RadialFill(const ScreenRect& rect, int origin, bool clockwise, float amount)
        : rect_(rect),
          centre_(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f),
          clockwise_(clockwise),
          sweep_(std::clamp(amount, 0.0f, 1.0f) * 360.0f) {
        const float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left, counter-clockwise from +x
        // The mask keeps the index within 0..3: 5 acts as 1, and -1 as 3.
        start_ = starts[origin & 3];
    }

    void Draw(ui::DrawContext& draw, Color color, TextureId texture) const {
        if (sweep_ <= 0)
            return;
        // A full turn is drawn whole, as its start and end rays coincide and could not mark a
        // boundary.
        if (sweep_ >= 360)
            return draw.Quad(rect_, kFullUv, color, texture);
        // About one column per two pixels: a width of 100 gives 50 columns, and 400 is capped at
        // 128.
        const int columns = std::clamp(int(std::ceil(rect_.width / 2)), 1, 128);
        for (int c = 0; c < columns; ++c) {
            const float x0 = rect_.x + rect_.width * float(c) / float(columns);
            const float x1 = rect_.x + rect_.width * float(c + 1) / float(columns);
            Column(draw, x0, x1, color, texture);
        }
    }

private:
    // How far (degrees, 0..360) the direction to p has turned from the start, in the fill's sense.
    float Turned(Vec2 p) const {
        // For a clockwise fill from the bottom (start 270), a point straight right of the centre
        // gives 0 - 270 = -270, negated to 270: three quarters of the turn.
        float degrees = std::atan2(p.y - centre_.y, p.x - centre_.x) * 180.0f / float(M_PI) - start_;
        if (clockwise_)
            degrees = -degrees;
        degrees = std::fmod(degrees, 360.0f);
        // fmod keeps the sign of its input, so negative angles are moved up by one turn.
        return degrees < 0 ? degrees + 360.0f : degrees;
    }
    // Where the ray at `degrees` from +x (counter-clockwise) crosses the vertical line x, if it does.
    bool RayCrossing(float degrees, float x, float& y) const {
        const float radians = degrees * float(M_PI) / 180.0f;
        const Vec2 dir(std::cos(radians), std::sin(radians));
        const float dx = x - centre_.x;
        // Rejects rays parallel to the column, and columns on the far side of the centre, where
        // only the ray's backward extension would cross.
        if (std::abs(dir.x) < 1e-6f || dx * dir.x <= 0)
            return false;
        y = centre_.y + dx * dir.y / dir.x;
        return true;
    }
    // Cuts the column at the centre and at the ray crossings, then draws the runs whose midpoint
    // lies within the sweep. For a 100x100 rectangle at 0,0, filled a quarter clockwise from the
    // bottom, the column at x = 25 is cut at 50. The lower run's midpoint (25, 25) has turned 45
    // degrees and is drawn; the upper one's, (25, 75), has turned 135 and is skipped.
    void Column(ui::DrawContext& draw, float x0, float x1, Color color, TextureId texture) const {
        const float x = (x0 + x1) * 0.5f;
        // The direction also jumps where the column passes the centre.
        float cuts[5] = {rect_.y, centre_.y, 0, 0, rect_.y + rect_.height};
        int count = 2;
        const float end = start_ + (clockwise_ ? -sweep_ : sweep_);
        for (float ray : {start_, end}) {
            float y;
            if (RayCrossing(ray, x, y) && y > rect_.y && y < rect_.y + rect_.height)
                cuts[count++] = y;
        }
        // The top edge goes right after the cuts found, so the sort sees `count` valid entries;
        // two crossings fill all five slots.
        cuts[count++] = rect_.y + rect_.height;
        std::sort(cuts, cuts + count);
        for (int i = 0; i + 1 < count; ++i) {
            if (cuts[i + 1] - cuts[i] <= 0 || Turned({x, (cuts[i] + cuts[i + 1]) * 0.5f}) > sweep_)
                continue;
            const ScreenRect part{x0, cuts[i], x1 - x0, cuts[i + 1] - cuts[i]};
            // Coordinates come from the strip's position in the full rectangle, so the image is
            // uncovered, not squeezed.
            const ScreenRect uv{(x0 - rect_.x) / rect_.width, (cuts[i] - rect_.y) / rect_.height,
                                part.width / rect_.width, part.height / rect_.height};
            draw.Quad(part, uv, color, texture);
        }
    }

    ScreenRect rect_;
    Vec2 centre_;
    bool clockwise_;
    float sweep_;
    float start_ = 0;
};

// An amount of 0.25 with origin 1 shows the span 0.75 to 1, the right or top quarter. For linear
// fills, any origin other than 1 starts at the left or bottom.
void DrawFilled(ui::DrawContext& draw, const Image& image, const ScreenRect& rect, Color color,
                TextureId texture) {
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod == FillMethod::Radial360) {
        RadialFill(rect, image.fillOrigin, image.fillClockwise, amount).Draw(draw, color, texture);
        return;
    }
    const bool vertical = image.fillMethod == FillMethod::Vertical;
    const bool fromEnd = image.fillOrigin == 1;
    ScreenRect part, uv;
    Span(rect, kFullUv, vertical, fromEnd ? 1 - amount : 0, fromEnd ? 1 : amount, part, uv);
    draw.Quad(part, uv, color, texture);
}

}  // namespace

// The tint is left out on purpose of the fields visited: it is runtime state, kept apart from
// `color`.
void Graphic::ReflectGraphic(FieldVisitor& v) {
    v.Editor("color", color);
    v.Editor("raycastTarget", raycastTarget);
}

void Image::Reflect(FieldVisitor& v) {
    ReflectGraphic(v);
    v.Editor("sprite", sprite);
    v.Editor("imageType", Choice(imageType, kImageTypeNames));
    v.Editor("fillMethod", Choice(fillMethod, kFillMethodNames));
    v.Editor("fillOrigin", fillOrigin);
    v.Editor("fillAmount", fillAmount);
    v.Editor("fillClockwise", fillClockwise);
    v.Editor("preserveAspect", preserveAspect);
}

// No range is enforced here; DrawFilled clamps the amount to 0..1 when drawing.
bool Image::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    return Dispatch(method, arg,
                    {{"SetFillAmount", [this](const MessageArg& a) { ArgToFloat(a, fillAmount); }}});
}

// Clears the path so that it does not go on naming a file the new sprite did not come from.
void Image::SetSprite(std::shared_ptr<Sprite> s) {
    sprite.path.clear();
    sprite.data = std::move(s);
}

void Image::Populate(ui::DrawContext& draw) const {
    const Sprite* s = sprite.get();
    const Color c = draw.Shade(*this, color);
    const TextureId texture = s ? draw.SpriteTexture(*s) : TextureId{};
    const ScreenRect& rect = draw.State().rect;
    switch (imageType) {
        case ImageType::Sliced:
            // A sliced image with no sprite or with zero borders has nothing to slice, and falls
            // through to the single quad below.
            if (s && s->border != Vec4(0))
                return DrawSliced(draw, rect, *s, c, texture);
            break;
        case ImageType::Filled:
            return DrawFilled(draw, *this, rect, c, texture);
        case ImageType::Simple:
            break;
    }
    // preserveAspect takes effect only here; the sliced and filled paths use the whole rectangle.
    draw.Quad(preserveAspect && s ? FitAspect(rect, s->image) : rect, kFullUv, c, texture);
}

}  // namespace lk
