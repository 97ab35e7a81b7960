#pragma once
#include "engine/core/input.h"

namespace lk {

/// Where the latest press of this frame went down: the last touch that began this frame (on the
/// desktop, the mouse button too). False when no finger went down this frame.
bool FindPressThisFrame(const Input& input, Vec2& outPosition);

}  // namespace lk
