/*
 * Makes SLOTFIT_CHECK and SLOTFIT_CHECK_V fail on purpose and checks the early return, the logged
 * error and the call to the handler, which is replaced by a counter.
 */
#include <gtest/gtest.h>

#include "platform/log/Check.h"
#include "platform/log/Log.h"

namespace {

int failures = 0;
void CountFailure(const char*, const char*, int) {
    ++failures;
}

int Half(int x) {
    SLOTFIT_CHECK_V(x % 2 == 0, -1);
    return x / 2;
}

void Touch(int* p) {
    // A null p has to leave here, or the next line would write through it.
    SLOTFIT_CHECK(p);
    *p = 1;
}

TEST(CheckTest, AFailedCheckLogsWhereAndReturnsTheSafeValue) {
    const CheckHandler before = SetCheckHandler(&CountFailure);
    failures = 0;
    LogCapture log;
    EXPECT_EQ(Half(4), 2);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(Half(3), -1);
    Touch(nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Check failed: x % 2 == 0 at ", LogLevel::Error));
    EXPECT_TRUE(log.Contains("CheckTest.cpp:", LogLevel::Error));
#ifdef NDEBUG
    EXPECT_EQ(failures, 0) << "release builds only log";
#else
    EXPECT_EQ(failures, 2) << "debug builds go to the handler";
#endif
    SetCheckHandler(before);
}

}  // namespace
