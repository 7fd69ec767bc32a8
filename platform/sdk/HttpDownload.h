// One HTTP GET through libcurl on a thread of its own, polled from the main thread. Only http and
// https addresses are fetched (redirects too), TLS certificates and host names are verified, and the
// transfer has a connect and a total time-out and a cap on the body. With a target file the body
// goes to a temporary file beside it, renamed over the target only when the whole body arrived, so
// a failed or cut transfer never leaves part of one under the target's name; without one the body
// is kept in memory. The destructor cancels a transfer still running and joins its thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

class HttpDownload {
  public:
    struct Options {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 120000;
        size_t maxBytes = size_t(64) << 20;
    };

    HttpDownload(std::string url, std::filesystem::path target, Options options);
    HttpDownload(std::string url, std::filesystem::path target)
        : HttpDownload(std::move(url), std::move(target), Options()) {}
    ~HttpDownload();
    HttpDownload(const HttpDownload&) = delete;
    HttpDownload& operator=(const HttpDownload&) = delete;

    static bool IsWebAddress(const std::string& url);

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Once Done: whether the whole body arrived (and, with a target, is in place).
    bool Succeeded() const;
    // Once Done: what went wrong, empty on success.
    std::string Error() const;
    // Once Done, without a target: the body.
    std::string Body() const;

  private:
    void Run();

    const std::string url_;
    const std::filesystem::path target_;
    const Options options_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    mutable std::mutex mutex_;
    bool ok_ = false;
    std::string error_;
    std::string body_;
    std::thread thread_;
};
