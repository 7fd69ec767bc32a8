// The log file beside the settings: every line, rotated at 1 MB with three files kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogFile, RotatesAtOneMegabyteAndKeepsThreeFiles) {
    TempFolder tmp;
    Log::SetEcho(false);
    const auto file = tmp.Path() / "slotfit.log";
    ASSERT_TRUE(Log::OpenFile(file.string()));
    const std::string filler(1000, 'x');
    // A little over four files' worth: the oldest must have gone.
    for (int i = 0; i < 4300; ++i) Log::Infof("line {} {}", i, filler);
    Log::Warning("the newest line");
    Log::CloseFile();
    Log::Info("after closing");
    Log::SetEcho(true);

    namespace fs = std::filesystem;
    for (const char* kept : {"slotfit.log", "slotfit.1.log", "slotfit.2.log"}) {
        SCOPED_TRACE(kept);
        ASSERT_TRUE(fs::exists(tmp.Path() / kept));
        EXPECT_LE(fs::file_size(tmp.Path() / kept), Log::kFileMaxBytes);
        EXPECT_GT(fs::file_size(tmp.Path() / kept), 0u);
    }
    EXPECT_FALSE(fs::exists(tmp.Path() / "slotfit.3.log"));
    const std::string newest = Read(file);
    EXPECT_NE(newest.find("[warning] the newest line"), std::string::npos);
    EXPECT_EQ(newest.find("after closing"), std::string::npos);
    EXPECT_EQ(Read(tmp.Path() / "slotfit.2.log").find("line 0 "), std::string::npos) << "the oldest went";
}

TEST(LogFile, AFileThatCannotOpenIsAnErrorNotACrash) {
    TempFolder tmp;
    Log::SetEcho(false);
    // A plain file where the folder should be.
    std::ofstream(tmp.Path() / "blocker") << "x";
    LogCapture log;
    EXPECT_FALSE(Log::OpenFile((tmp.Path() / "blocker" / "slotfit.log").string()));
    EXPECT_TRUE(log.Contains("cannot be opened", LogLevel::Error));
    Log::Info("still logging");
    EXPECT_TRUE(log.Contains("still logging"));
    Log::SetEcho(true);
}

// A link (to a file of the player's) or a pipe under a log's name is refused, never written through;
// a rotation replaces a link in its way instead of following it.
TEST(LogFile, ALinkOrAPipeUnderALogsNameNeverGetsTheLog) {
    namespace fs = std::filesystem;
    Log::SetEcho(false);
    struct Case {
        const char* what;
        const char* name;
        bool pipe;
        bool opens;
        const char* error;
    } cases[] = {
        {"the log a link", "slotfit.log", false, false, "symbolic link"},
        {"the log a pipe", "slotfit.log", true, false, "not a regular file"},
        {"a rotated log a link", "slotfit.1.log", false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder tmp;
        const fs::path notes = tmp.Path() / "notes.txt";
        std::ofstream(notes) << "my notes";
        const fs::path planted = tmp.Path() / c.name;
        if (c.pipe)
            ASSERT_EQ(mkfifo(planted.c_str(), 0644), 0);
        else
            fs::create_symlink(notes, planted);
        LogCapture log;
        EXPECT_EQ(Log::OpenFile((tmp.Path() / "slotfit.log").string(), 4096, 3), c.opens);
        if (!c.opens) {
            EXPECT_TRUE(log.Contains(c.error, LogLevel::Error));
        }
        for (int i = 0; i < 40; ++i) Log::Infof("line {} {}", i, std::string(200, 'x'));
        Log::CloseFile();
        EXPECT_EQ(Read(notes), "my notes");
        if (c.opens) {
            EXPECT_FALSE(fs::is_symlink(planted)) << "rotated over";
            EXPECT_NE(Read(planted).find("line "), std::string::npos);
        }
    }
    Log::SetEcho(true);
}

}  // namespace
