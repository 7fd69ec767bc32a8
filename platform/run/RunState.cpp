/*
 * Hands out the lazily made fallback run and process-wide slot numbers.
 */
#include "platform/run/RunState.h"

#include <atomic>

RunState& RunState::Fallback() {
    static RunState fallback;
    return fallback;
}

size_t RunState::NextSlotId() {
    static std::atomic<size_t> next{0};
    return next++;
}
