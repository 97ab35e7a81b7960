#pragma once
// The engine core: scene objects, behaviours and their lifecycle, timed sequences, weak
// references, events, clocks, input, preferences, randomness, the log, scene files, slot maps and
// the primitive meshes.
// The frame order and the rules behind these types are in docs/engine.md.

#include "engine/core/assert.h"
#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/debug_lines.h"
#include "engine/core/dump.h"
#include "engine/core/event.h"
#include "engine/core/format.h"
#include "engine/core/input.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/overlay.h"
#include "engine/core/preferences.h"
#include "engine/core/primitive_meshes.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/slot_map.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
