/*
 * Sends each line to a bounded in-memory record, to standard error when echo is on, and to the log
 * file when one is open. The level functions all end in Write, which numbers and stores the line
 * under the mutex and does the output after letting it go. Readers ask the record for lines from a
 * given number on; LogCapture does this with the number that was next when it was made.
 */
#include "platform/log/Log.h"

#include "platform/log/LogFileSink.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace {

// What one kept line costs beside its text.
constexpr size_t kLineOverhead = sizeof(LogLine);

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;  // numbered without gaps, so a number finds its line
    size_t bytes = 0;           // of the kept lines, overhead included
    long next = 0;
    bool echo = true;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::logger> file;  // null until a log file is opened

    LogState() {
        logger =
            std::make_shared<spdlog::logger>("slotfit", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        logger->set_pattern("[%l] %v");
        logger->set_level(spdlog::level::info);
        const char* quiet = std::getenv("SLOTFIT_QUIET_LOG");
        if (quiet && std::string(quiet) == "1") echo = false;
    }
};

LogState& State() {
    // Made on first use, so logging works even from the constructors of other static objects.
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Echo and file are copied out under the lock and used after it. The copied pointer keeps the
    // file logger alive if CloseFile runs in between.
    bool echo;
    std::shared_ptr<spdlog::logger> file;
    {
        std::lock_guard lock(s.mutex);
        s.lines.push_back(LogLine{s.next++, level, std::string(text)});
        s.bytes += text.size() + kLineOverhead;
        // The oldest go; numbers keep counting, so `since` still means the same lines.
        while (s.lines.size() > 1 && (s.lines.size() > kMaxKeptLines || s.bytes > kMaxKeptBytes)) {
            // Takes off just what was added for this line, text and overhead, so the total stays
            // exact. The loop stops at one line, so the newest stays even when it alone exceeds
            // the byte limit.
            s.bytes -= s.lines.front().text.size() + kLineOverhead;
            s.lines.pop_front();
        }
        echo = s.echo;
        file = s.file;
    }
    const spdlog::level::level_enum l = level == LogLevel::Error     ? spdlog::level::err
                                        : level == LogLevel::Warning ? spdlog::level::warn
                                                                     : spdlog::level::info;
    // The text goes in as an argument, not as the format, so braces in it are printed as they are.
    if (echo) s.logger->log(l, "{}", text);
    if (file) file->log(l, "{}", text);
}

bool Log::OpenFile(const std::string& path, size_t maxBytes, size_t keptFiles) {
    std::shared_ptr<spdlog::logger> file;
    std::string error;
    auto sink = LogFileSink::Open(path, maxBytes, keptFiles, error);
    if (!sink) {
        // Said on standard error and in the record only: there is no file to say it in.
        Errorf("Log file {} cannot be opened: {}", path, error);
        return false;
    }
    // Building the logger or its pattern may throw; that becomes a logged error and false, like a
    // failed open.
    try {
        file = std::make_shared<spdlog::logger>("slotfit-file", std::move(sink));
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        file->set_level(spdlog::level::info);
        // A crash must not take the last lines with it.
        file->flush_on(spdlog::level::info);
    } catch (const std::exception& e) {
        Errorf("Log file {} cannot be opened: {}", path, e.what());
        return false;
    }
    // Taken only now: Errorf above locks the same mutex through Write, so holding it earlier would
    // deadlock. A failed open leaves any file already in use in place.
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file = std::move(file);
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::shared_ptr<spdlog::logger> file;
    {
        std::lock_guard lock(s.mutex);
        // The move leaves the shared pointer null, so later lines skip the file. The flush runs
        // outside the lock, and the file closes once the last holder lets go.
        file = std::move(s.file);
    }
    if (file) file->flush();
}

std::vector<LogLine> Log::Lines(long since) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    if (s.lines.empty()) return out;
    const long first = s.lines.front().n;
    const size_t from = since <= first ? 0 : size_t(std::min<long>(since - first, long(s.lines.size())));
    out.assign(s.lines.begin() + long(from), s.lines.end());
    return out;
}

long Log::NextLineNumber() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.next;
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumeration.
    return "info";
}

LogCapture::LogCapture() : start_(Log::NextLineNumber()) {}

// Read from the shared record at each call, so lines from any thread count, and lines the record
// has since dropped are missing.
std::vector<LogLine> LogCapture::Lines() const {
    return Log::Lines(start_);
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const LogLine& l : Lines())
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const LogLine& l : Lines())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const LogLine& l : Lines())
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::CountLevel(LogLevel level) const {
    int n = 0;
    for (const LogLine& l : Lines())
        if (l.level == level) ++n;
    return n;
}

std::string Log::OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Compared as unsigned: where char is signed, the bytes of UTF-8 letters would be negative
        // and fall below 0x20. As it is, 0xC3 passes unchanged and 0x1B becomes \x1b.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (u < 0x20 || u == 0x7f)
            out += fmt::format("\\x{:02x}", u);
        else
            out += c;
    }
    return out;
}
