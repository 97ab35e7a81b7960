#pragma once
// Input: what the window's keyboard, mouse, touch screen and game controllers send, and what the
// game reads of it. The core keeps the state of a frame (`Input`: touches, keys, the pad) and the
// action map that turns controls into walking, looking, sprinting, tapping and the rest
// (`ActionMap`, from content/input.yaml and the player's bindings in the preferences); this
// module turns SDL's events into the core's (`EventTranslator`, `Gamepads`). docs/input.md.

#include "engine/core/action_map.h"
#include "engine/core/input.h"
#include "engine/input/event_translator.h"
#include "engine/input/gamepads.h"
