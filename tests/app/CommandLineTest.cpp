// The option parser: every value is checked, and what it cannot take is an error that names it.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Each row is parsed on its own, and the message only has to contain the given part, so the
// wording around it can change without touching the test.
TEST(CommandLine, RefusesBadValuesWithAClearError) {
    struct Case {
        // The arguments start with the first option, with no program name in front.
        std::vector<std::string> args;
        const char* error;  // a part of the message
    };
    // The rows separate two ways a number fails. 1e400 is beyond the largest double (about
    // 1.8e308), so it counts as no number at all, while 1e300 is a fine double and is refused by
    // the range. For --seed, 18446744073709551616 is 2^64, one more than 64 bits can hold. The
    // last rows hold good values in bad company: options given twice, without the mode they belong
    // to, or with a second mode.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"headless"}, "unknown option"},
        {{"--screenshot", "a.png", "--at", "abc"}, "--at wants a number of seconds, got \"abc\""},
        {{"--screenshot", "a.png", "--at", "1e300"}, "--at wants seconds from 0 to 86400"},
        {{"--screenshot", "a.png", "--at", "1e400"}, "--at wants a number"},
        {{"--screenshot", "a.png", "--at", "nan"}, "--at wants a number"},
        {{"--screenshot", "a.png", "--at", "inf"}, "--at wants a number"},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at wants seconds from 0"},
        {{"--screenshot", "a.png", "--at", "2s"}, "got \"2s\""},
        {{"--screenshot", "a.png", "--at", ""}, "got \"\""},
        {{"--headless", "--seconds", "1e9"}, "--seconds wants seconds from 0 to 86400"},
        {{"--headless", "--seconds", "nan"}, "--seconds wants a number"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed wants a whole number"},
        {{"--seed", "12x"}, "--seed wants a whole number"},
        {{"--seed", "+3"}, "--seed wants a whole number"},
        {{"--clock", "2026-01-01T10:00:00garbage"}, "--clock wants YYYY-MM-DDTHH:MM:SS"},
        {{"--clock", "2026-02-30T10:00:00"}, "--clock wants"},
        {{"--clock", "tomorrow"}, "--clock wants"},
        {{"--data-dir", ""}, "--data-dir wants a folder"},
        {{"--data-dir=", "--headless"}, "--data-dir wants a folder"},
        {{"--screenshot", ""}, "--screenshot wants a file name"},
        {{"--seed"}, "--seed needs a value (N)"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--at", "3"}, "--at goes with --screenshot"},
        {{"--seconds", "3"}, "--seconds goes with --headless or --autoplay"},
        {{"--headless", "--in-window"}, "--in-window goes with --autoplay"},
        {{"--drive", "--autoplay"}, "pick one"},
        {{"--check-content", "--screenshot", "a.png"}, "pick one"},
    };
    for (const Case& c : cases) {
        std::ostringstream line;
        // The quotes keep an empty argument visible in the trace.
        for (const auto& a : c.args) line << "'" << a << "' ";
        SCOPED_TRACE(line.str());
        const CommandLine cmd = CommandLine::Parse(c.args);
        // A line that is wrongly accepted fails here too, because an empty error contains none of
        // the parts.
        EXPECT_NE(cmd.error.find(c.error), std::string::npos) << cmd.error;
    }
}

TEST(CommandLine, TakesGoodValues) {
    {
        // The seed is 2^64 - 1, the largest that fits. It must come back digit for digit, which a
        // detour through a double would not allow.
        const CommandLine c =
            CommandLine::Parse({"--screenshot", "shot.png", "--at", "8.5", "--seed", "18446744073709551615",
                                "--clock", "2026-01-01T10:00:00", "--data-dir", "/d"});
        EXPECT_EQ(c.error, "");
        EXPECT_EQ(c.screenshotFile, "shot.png");
        // 8.5 has an exact binary form, so plain equality is enough.
        EXPECT_EQ(c.screenshotAt, 8.5);
        EXPECT_EQ(c.seed, 18446744073709551615ull);
        EXPECT_EQ(c.clock, "2026-01-01T10:00:00");
        EXPECT_EQ(c.dataDir, "/d");
        EXPECT_FALSE(c.WantsWindow());
    }
    {
        // A value may also follow an equals sign, and a clock may be a date with no time. Zero is
        // the lowest number of seconds taken.
        const CommandLine c = CommandLine::Parse({"--headless", "--seconds=0", "--clock", "2026-01-01"});
        EXPECT_EQ(c.error, "");
        EXPECT_TRUE(c.headless);
        EXPECT_FALSE(c.autoplay);  // headless alone does not play by itself
        // An optional with no value does not equal 0.0, so this also shows that a given zero is
        // kept apart from no limit.
        EXPECT_EQ(c.seconds, 0.0);
    }
    {
        const CommandLine c = CommandLine::Parse({"--headless"});
        EXPECT_EQ(c.error, "");
        EXPECT_FALSE(c.seconds.has_value());  // until standard input closes
    }
    {
        // 86400, the upper end of the range, is itself allowed, and --autoplay takes --seconds
        // without --headless.
        const CommandLine c = CommandLine::Parse({"--autoplay", "--seconds", "86400"});
        EXPECT_EQ(c.error, "");
        EXPECT_EQ(c.seconds, 86400.0);
    }
    EXPECT_TRUE(CommandLine::Parse(std::vector<std::string>{}).WantsWindow());
    EXPECT_TRUE(CommandLine::Parse({"--test-scene"}).WantsWindow());
    EXPECT_TRUE(CommandLine::Parse({"-h"}).help);
    EXPECT_TRUE(CommandLine::Parse({"--version"}).version);
}

TEST(CommandLine, HelpHasOneLineForEveryOption) {
    const std::string usage = CommandLine::Usage();
    for (const char* option : {"--headless", "--seconds N", "--autoplay", "--drive", "--screenshot FILE",
                               "--at SECONDS", "--check-content", "--test-scene", "--data-dir DIR",
                               "--seed N", "--clock YYYY-MM-DDTHH:MM:SS", "--help", "--version"}) {
        SCOPED_TRACE(option);
        // The line break and two spaces in front tie the match to the start of a help line, and
        // the space behind stops a longer word from matching.
        const size_t at = usage.find(std::string("\n  ") + option + " ");
        ASSERT_NE(at, std::string::npos) << usage;
        // Its help follows on the same line.
        const size_t end = usage.find('\n', at + 1);
        // The distance counts the line break, the two spaces and the option itself, so more than
        // size + 10 means at least 8 further characters of padding and help.
        EXPECT_GT(end - at, std::string(option).size() + 10);
    }
}

}  // namespace
