/*
 * Registers Recorder so that scene files can create it by name.
 */
#include "tests/engine/core/recorder.h"

namespace lk::test {
LK_REGISTER_BEHAVIOUR(Recorder)
}
