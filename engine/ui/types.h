#pragma once
// Plain values the interface behaviours share with their layout code. Content gives enumerations
// by their number; docs/ui.md lists them.

namespace lk {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace lk
