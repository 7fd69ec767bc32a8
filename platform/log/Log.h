// Logging: three levels of plain text lines through spdlog, to standard error and (once the data folder
// is known) to a log file there, plus an in-memory record that tests and the driver read back by line
// number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    long n = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // Text from outside made safe for one log line: line breaks and other control characters become
    // escapes (\n, \r, \t, \xNN), so a value cannot forge lines of its own.
    static std::string OneLine(std::string_view text);

    template <typename... Args>
    static void Infof(fmt::format_string<Args...> f, Args&&... args) {
        Info(fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
        Warning(fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
        Error(fmt::format(f, std::forward<Args>(args)...));
    }

    // The record keeps the newest lines, at most this many and this many bytes (each line's text and
    // its bookkeeping); the oldest are dropped first and line numbers keep counting.
    static constexpr size_t kMaxKeptLines = 200000;
    static constexpr size_t kMaxKeptBytes = size_t(8) << 20;

    // Lines still recorded with a number greater than or equal to `since`.
    static std::vector<LogLine> Lines(long since = 0);
    // The number the next line will get.
    static long NextLineNumber();
    // Turns echoing to standard error on or off (tests keep it quiet).
    static void SetEcho(bool echo);
    static const char* LevelName(LogLevel level);

    // Also writes every line, time-stamped, to `file`, rotated at `maxBytes`: the file and
    // `keptFiles - 1` older ones (name.1.log, name.2.log...) are kept. False, with an error, when the
    // file cannot be opened. Lines go to the file even when echoing is off.
    static constexpr size_t kFileMaxBytes = 1024 * 1024;
    static constexpr size_t kFilesKept = 3;
    static bool OpenFile(const std::string& file, size_t maxBytes = kFileMaxBytes,
                         size_t keptFiles = kFilesKept);
    static void CloseFile();
};

// Collects the lines written while it lives; tests assert on them.
class LogCapture {
  public:
    LogCapture();
    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    int CountLevel(LogLevel level) const;

  private:
    long start_;
};
