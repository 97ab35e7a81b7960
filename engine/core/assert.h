#pragma once
// Assertions at the engine's contract points: a misuse stops a dev build at once, with a message
// that names the likely mistake, instead of surfacing frames later as a wrong value or a crash.

namespace lk {

/// Writes "file:line: LK_ASSERT(condition) failed: message" to the standard error and aborts.
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace lk

/// LK_ASSERT(condition, "likely mistake"): checked in dev builds (without NDEBUG); in release builds
/// the condition is not evaluated. Only for programming errors, never for bad content or input.
#ifndef NDEBUG
#define LK_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::lk::AssertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define LK_ASSERT(condition, message) static_cast<void>(0)
#endif
