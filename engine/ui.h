#pragma once
// The interface toolkit: rectangles and canvases, canvas groups, images and shaped text, buttons,
// toggles, sliders, dropdowns, scroll views, pointer-event forwarders, the on-screen joystick, and
// the event system that hit-tests them and draws them over the 3D image. Content builds screens
// from these behaviours; docs/ui.md describes the fields and the rules.

#include "engine/ui/action_button.h"
#include "engine/ui/bindings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/element.h"
#include "engine/ui/graphics.h"
#include "engine/ui/interface.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/types.h"
