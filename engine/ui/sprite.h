#pragma once
// Sprites: the pixels an Image draws. Panels and icons are drawn by code (shapes below), never
// loaded from downloaded files; content names them by path ("ui/rounded/12").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/overlay.h"

namespace lk {

/// Pixels and the border a sliced image keeps unstretched (left, bottom, right, top, in pixels).
/// Shared through the asset store (Asset<Sprite> fields) and immutable once shared; code that
/// redraws its own sprite bumps `revision` so the interface sends the pixels again. The interface
/// makes the texture on first draw and keeps it as long as the world.
struct Sprite {
    static constexpr std::string_view kAssetTypeName = "Sprite";
    ImageData image;
    Vec4 border{0};
    uint64_t id = 0;  // unique per sprite, for the interface's texture cache
    uint32_t revision = 0;

    static std::shared_ptr<Sprite> Make(ImageData image, Vec4 border = Vec4(0));
};

/// Shapes drawn into one-channel coverage images with smooth edges; the element's colour tints
/// them. Sizes are pixels; an outline of 0 fills the shape.
namespace shapes {
ImageData RoundedRect(int width, int height, float radius, float outline = 0);
ImageData Circle(int diameter, float outline = 0);
/// A solid triangle pointing right, up, left or down (quarter turns 0..3).
ImageData Arrow(int size, int quarterTurns);
ImageData Check(int size);
ImageData Cross(int size);
ImageData Star(int size);
/// Coverage rising from 0 at the bottom (or left) to 1 at the top (or right).
ImageData Ramp(int width, int height, bool vertical);
/// A thin arc `length` long bowing `depth` towards the right, up, left or down (quarter turns
/// 0..3), thickest in its middle and tapering to nothing at its ends: a cue at a screen's edge that
/// points out of it. Up and down arcs are `length` wide.
ImageData Arc(int length, int depth, int quarterTurns);
}  // namespace shapes

/// The sprites content can name: "ui/white", "ui/rounded" (radius 12) or "ui/rounded/R",
/// "ui/outline" or "ui/outline/R" (a rounded frame 3 px thick), "ui/circle", "ui/ring",
/// "ui/arrow_right", "ui/arrow_up", "ui/arrow_left", "ui/arrow_down", "ui/arc_right", "ui/arc_up",
/// "ui/arc_left", "ui/arc_down", "ui/check", "ui/cross", "ui/gradient_up", "ui/gradient_right".
/// Null with a reason in `error` for any other name.
std::shared_ptr<Sprite> MakeBuiltinSprite(std::string_view name, std::string& error);

}  // namespace lk
