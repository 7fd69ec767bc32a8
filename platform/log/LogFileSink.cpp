/*
 * Appends formatted log lines to a regular file and rotates it by size. Open hands out a sink only
 * once its file is open; after that sink_it_ checks the size before each line and calls Rotate,
 * which shifts the older files and opens a new one. The state they share is fd_, -1 while no file
 * is open, and size_, the current file's length.
 */
#include "platform/log/LogFileSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

std::shared_ptr<LogFileSink> LogFileSink::Open(const std::string& path, size_t maxBytes, size_t keptFiles,
                                               std::string& error) {
    std::shared_ptr<LogFileSink> sink(new LogFileSink(path, maxBytes, keptFiles));
    if (!sink->OpenFile()) {
        error = sink->error_;
        return nullptr;
    }
    return sink;
}

LogFileSink::LogFileSink(std::string path, size_t maxBytes, size_t keptFiles)
    : path_(std::move(path)), maxBytes_(maxBytes), keptFiles_(keptFiles) {}

LogFileSink::~LogFileSink() {
    if (fd_ >= 0) ::close(fd_);
}

// For "logs/game.log", index 0 is the path itself and index 2 is "logs/game.2.log".
std::string LogFileSink::FileName(size_t index) const {
    if (index == 0) return path_;
    const std::filesystem::path p(path_);
    std::filesystem::path name = p.parent_path() / p.stem();
    return name.string() + "." + std::to_string(index) + p.extension().string();
}

bool LogFileSink::OpenFile() {
    // Not blocking: a pipe under the log's name would otherwise hold the game until someone reads it.
    const int fd =
        ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        // A folder, or a pipe no one reads, under the log's name answers with these.
        error_ = errno == ELOOP                      ? "it is a symbolic link"
                 : errno == EISDIR || errno == ENXIO ? "it is not a regular file"
                                                     : std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the one written to.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error_ = "it is not a regular file";
        return false;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    fd_ = fd;
    // Appending continues an existing file, so its present length counts towards the limit.
    size_ = size_t(st.st_size);
    return true;
}

void LogFileSink::Rotate() {
    ::close(fd_);
    // If the file cannot be opened again this stays -1, and sink_it_ drops its lines from then on.
    fd_ = -1;
    // rename() replaces a link in the way rather than writing through it.
    for (size_t i = keptFiles_ > 0 ? keptFiles_ - 1 : 0; i > 0; --i)
        ::rename(FileName(i - 1).c_str(), FileName(i).c_str());
    // With three files kept, the loop renames .1 to .2, then the current file to .1; the highest
    // goes first so none is overwritten before it has moved. With one or none kept nothing is
    // renamed, so the old file is removed here.
    if (keptFiles_ <= 1) ::unlink(path_.c_str());
    if (!OpenFile() && !failureSaid_) {
        failureSaid_ = true;
        // Not through the log: this is the log's own file.
        std::fprintf(stderr,
                     "[error] Log file %s cannot be opened again (%s); lines go to standard error only\n",
                     path_.c_str(), error_.c_str());
    }
}

void LogFileSink::sink_it_(const spdlog::details::log_msg& msg) {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    // With a limit of 100 and 90 written, a 10-byte line still fits and an 11-byte line rotates.
    // An empty file takes a line of any length, as rotating would gain no room.
    if (fd_ >= 0 && size_ > 0 && size_ + line.size() > maxBytes_) Rotate();
    if (fd_ < 0) return;
    const char* from = line.data();
    size_t left = line.size();
    while (left > 0) {
        // A write may take only part of the line, so the loop goes on with the rest. An
        // interrupted call is repeated; any other failure gives up the remainder.
        const ssize_t n = ::write(fd_, from, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        from += n;
        left -= size_t(n);
    }
    // Counts only the bytes that were written.
    size_ += line.size() - left;
}
