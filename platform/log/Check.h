// Checks of invariants that content or code must keep. A failed check always logs an error with the
// file and line. In debug builds it then goes to the check handler, an assertion unless a test has
// put its own in place; in release builds the caller returns (with `value` for SLOTFIT_CHECK_V) and
// the game goes on.
#pragma once

using CheckHandler = void (*)(const char* condition, const char* file, int line);

namespace check_detail {
void Failed(const char* condition, const char* file, int line);
}

// Replaces the debug-build handler; returns the one before. Null restores the assertion.
CheckHandler SetCheckHandler(CheckHandler handler);

#define SLOTFIT_CHECK(cond)                                    \
    do {                                                       \
        if (!(cond)) {                                         \
            ::check_detail::Failed(#cond, __FILE__, __LINE__); \
            return;                                            \
        }                                                      \
    } while (0)

#define SLOTFIT_CHECK_V(cond, value)                           \
    do {                                                       \
        if (!(cond)) {                                         \
            ::check_detail::Failed(#cond, __FILE__, __LINE__); \
            return value;                                      \
        }                                                      \
    } while (0)
