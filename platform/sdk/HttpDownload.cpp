/*
 * Runs one transfer on its own thread: the constructor starts Run, which fetches into memory or a
 * temporary file and then publishes the outcome. Write and Progress are called by libcurl during
 * the transfer and share a Sink on Run's stack with it. The results are set under the mutex before
 * done_ is raised, so callers poll Done first and read the rest afterwards.
 */
#include "platform/sdk/HttpDownload.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/log/Log.h"

namespace {

void GlobalInit() {
    // Global set-up has to happen once before any handle is made, even when several downloads are
    // constructed at the same time.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Exactly one of file and memory is set when a transfer runs. The two flags keep the reason for a
// stop by Write, which libcurl would report only as a write error.
struct Sink {
    FILE* file = nullptr;
    std::string* memory = nullptr;
    size_t cap = 0;
    size_t received = 0;
    bool overCap = false;
    bool writeFailed = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    Sink& s = *static_cast<Sink*>(user);
    const size_t n = size * count;
    // Received never exceeds the cap, so the subtraction cannot wrap. With a cap of 100 and 90
    // received, a chunk of 16 is refused whole, as only 10 are left.
    if (n > s.cap - s.received) {
        s.overCap = true;
        return 0;  // ends the transfer
    }
    s.received += n;
    if (s.memory) {
        s.memory->append(data, n);
        return n;
    }
    if (std::fwrite(data, 1, n, s.file) != n) {
        s.writeFailed = true;
        return 0;
    }
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero answer makes libcurl abort the transfer, which is how the destructor's cancel
    // reaches it.
    return static_cast<Sink*>(user)->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path p = target;
    p += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    return p;
}

}  // namespace

HttpDownload::HttpDownload(std::string url, std::filesystem::path target, Options options)
    : url_(std::move(url)), target_(std::move(target)), options_(options) {
    // Must come before the thread starts, as Run makes a handle at once.
    GlobalInit();
    thread_ = std::thread([this] { Run(); });
}

HttpDownload::~HttpDownload() {
    // Set before the join, which would otherwise wait for the transfer to finish or time out.
    cancel_.store(true, std::memory_order_relaxed);
    if (thread_.joinable()) thread_.join();
}

bool HttpDownload::IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

bool HttpDownload::Succeeded() const {
    std::lock_guard lock(mutex_);
    return ok_;
}

std::string HttpDownload::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

std::string HttpDownload::Body() const {
    std::lock_guard lock(mutex_);
    return body_;
}

void HttpDownload::Run() {
    std::string error;
    std::string body;
    bool ok = false;
    std::filesystem::path part;
    Sink sink;
    sink.cap = options_.maxBytes;
    sink.cancel = &cancel_;
    CURL* curl = nullptr;
    if (!IsWebAddress(url_)) {
        error = "only http and https addresses are fetched";
    } else if (!(curl = curl_easy_init())) {
        error = "the transfer could not be set up";
    } else {
        if (target_.empty()) {
            sink.memory = &body;
        } else {
            part = TemporaryBeside(target_);
            // The x makes the open fail if the name already exists, instead of emptying that file.
            sink.file = std::fopen(part.c_str(), "wbx");
            if (!sink.file) error = "the temporary file could not be made";
        }
    }
    if (curl && error.empty()) {
        char message[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // threads: no alarm signals for time-outs
        // An HTTP status of 400 or more becomes an error, so an error page is not taken for the
        // body.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
        // Refuses an answer whose announced length is over the cap; Write counts the bytes for
        // those that announce none.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options_.maxBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
        // Progress is called only with this at 0; without it a cancel would go unnoticed.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
        const CURLcode code = curl_easy_perform(curl);
        // The sink's flags are asked before the code, since a stop by Write also yields a general
        // error code.
        if (sink.overCap || code == CURLE_FILESIZE_EXCEEDED)
            error = "the answer is larger than " + std::to_string(options_.maxBytes) + " bytes";
        else if (sink.writeFailed)
            error = "the file could not be written";
        else if (code != CURLE_OK)
            error = message[0] ? message : curl_easy_strerror(code);
        else
            ok = true;
    }
    if (curl) curl_easy_cleanup(curl);
    if (sink.file) {
        // Flushed and closed before it counts: a full disk fails here.
        if (std::fflush(sink.file) != 0 && ok) {
            ok = false;
            error = "the file could not be written";
        }
        // The close stands first in the condition so that it happens after a failure too; ok only
        // keeps an earlier error from being replaced.
        if (std::fclose(sink.file) != 0 && ok) {
            ok = false;
            error = "the file could not be written";
        }
    }
    if (!part.empty()) {
        std::error_code ec;
        if (ok) {
            std::filesystem::rename(part, target_, ec);
            if (ec) {
                ok = false;
                error = "the file could not be put in place: " + ec.message();
            }
        }
        if (!ok) std::filesystem::remove(part, ec);
    }
    {
        std::lock_guard lock(mutex_);
        ok_ = ok;
        error_ = ok ? std::string() : error;
        // Moved on failure as well, so Body may hold part of an answer unless Succeeded is true.
        body_ = std::move(body);
    }
    // Last, with release order: a thread that sees Done also sees the results above.
    done_.store(true, std::memory_order_release);
}
