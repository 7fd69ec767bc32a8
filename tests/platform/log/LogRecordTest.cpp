// The in-memory record of the log: bounded by bytes as well as lines, the oldest lines dropped first,
// numbers counting on so that "lines since N" still means the same lines.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"

namespace {

TEST(LogRecord, LongLinesAreBoundedByBytesAndNumbersKeepCounting) {
    Log::SetEcho(false);
    const long start = Log::NextLineNumber();
    const std::string filler(64 * 1024, 'x');
    const long written = long(Log::kMaxKeptBytes / filler.size()) + 50;
    for (long i = 0; i < written; ++i) Log::Infof("line {} {}", start + i, filler);
    Log::SetEcho(true);

    const std::vector<LogLine> kept = Log::Lines(0);
    size_t bytes = 0;
    for (const LogLine& l : kept) bytes += l.text.size();
    EXPECT_LE(bytes, Log::kMaxKeptBytes);
    ASSERT_FALSE(kept.empty());
    EXPECT_GT(kept.front().n, start) << "the oldest went";
    EXPECT_EQ(kept.back().n, start + written - 1);
    EXPECT_EQ(Log::NextLineNumber(), start + written);
    for (size_t i = 1; i < kept.size(); ++i) ASSERT_EQ(kept[i].n, kept[i - 1].n + 1);
    EXPECT_EQ(kept.back().text.rfind("line " + std::to_string(start + written - 1) + " ", 0), 0u);

    // Asked from a dropped number, from a kept one, and past the end.
    EXPECT_EQ(Log::Lines(start).size(), kept.size());
    const std::vector<LogLine> lastThree = Log::Lines(start + written - 3);
    ASSERT_EQ(lastThree.size(), 3u);
    EXPECT_EQ(lastThree.front().n, start + written - 3);
    EXPECT_TRUE(Log::Lines(start + written).empty());
}

}  // namespace
