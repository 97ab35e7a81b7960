#pragma once
// Events pushed into SDL's queue the way a window, a touch screen or a keyboard would deliver
// them; the display's next PumpEvents reads them like real ones.
#include <cstdint>

namespace lk::test {

/// Window coordinates from the top-left, as SDL reports the mouse. `synthetic`: the mouse event
/// SDL makes up from a touch.
void PushMouseButton(int x, int y, bool down, bool synthetic = false);
void PushMouseMotion(int x, int y, bool synthetic = false);
/// Touch positions as 0..1 of the window from the top-left, as SDL reports fingers.
enum class FingerAction { Down, Move, Up };
void PushFinger(FingerAction action, int64_t finger, float x, float y);
/// An SDL key code (SDLK_w, SDLK_ESCAPE...).
void PushKey(int32_t keycode, bool down);
void PushFocusLost();

}  // namespace lk::test
