#pragma once
#include "app/options.h"

namespace lk::app {

/// Plays a scene with the given options and returns the process exit code:
/// 0 a normal end, 1 an engine error was logged, 2 bad arguments or bad content.
int Run(const Options& options);

}  // namespace lk::app
