// The log file: lines appended to one file, which past a size is renamed to name.1.log (name.1.log to
// name.2.log, and so on) and started anew. Every file is opened without following a symbolic link and
// only when it is a regular file, so a link or a pipe put in the data folder under a log's name never
// receives the log. Each line is one write to the file, so a crash loses none that were logged.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include <spdlog/sinks/base_sink.h>

class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    // The sink writing to `path`, keeping `keptFiles` files in all; none, with `error` set, when the file
    // cannot be opened (a link, not a regular file, no permission...).
    static std::shared_ptr<LogFileSink> Open(const std::string& path, size_t maxBytes, size_t keptFiles,
                                             std::string& error);
    ~LogFileSink() override;

    // The name of the `index`th older file (0: the file itself): slotfit.log, slotfit.1.log, ...
    std::string FileName(size_t index) const;

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

  private:
    LogFileSink(std::string path, size_t maxBytes, size_t keptFiles);
    // Opens the file for appending; false, with `error_` set, when it is refused.
    bool OpenFile();
    void Rotate();

    std::string path_;
    size_t maxBytes_;
    size_t keptFiles_;
    int fd_ = -1;
    size_t size_ = 0;
    std::string error_;
    bool failureSaid_ = false;
};
