/*
 * Registers the header's behaviours from one translation unit, however many tests include it.
 */
#include "tests/engine/animation/test_behaviours.h"

namespace lk::test {
LK_REGISTER_STATE_MACHINE_BEHAVIOUR(StateNotes)
LK_REGISTER_BEHAVIOUR(NailgunHooks)
}  // namespace lk::test
