/*
 * Logs a failed check in every build, and without NDEBUG also calls the replaceable handler, which
 * aborts by default.
 */
#include "platform/log/Check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/log/Log.h"

namespace {

void Assertion(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "Check failed: %s at %s:%d\n", condition, file, line);
    std::abort();
}

std::atomic<CheckHandler> g_handler{&Assertion};

}  // namespace

CheckHandler SetCheckHandler(CheckHandler handler) {
    // Null is swapped for the assertion, so Failed can call the stored handler without a test.
    return g_handler.exchange(handler ? handler : &Assertion);
}

void check_detail::Failed(const char* condition, const char* file, int line) {
    Log::Errorf("Check failed: {} at {}:{}", condition, file, line);
#ifndef NDEBUG
    g_handler.load()(condition, file, line);
#endif
}
