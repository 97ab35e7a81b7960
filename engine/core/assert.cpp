/*
 * Prints the failed condition with its place and message, then flushes before aborting, because
 * abort need not write out buffered output.
 */
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace lk {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: LK_ASSERT(%s) failed: %s\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}

}  // namespace lk
