// The browser's form: the page makes no requests of its own (no libcurl, and the promotion hosts are
// other origins), so a download fails as soon as it is asked for, with the reason logged, and the
// promotion simply shows nothing.
#include "platform/sdk/HttpDownload.h"
#include "platform/log/Log.h"

namespace {

constexpr const char* kUnavailable = "downloads are not available in the browser build";

}  // namespace

HttpDownload::HttpDownload(std::string url, std::filesystem::path target, Options options)
    : url_(std::move(url)), target_(std::move(target)), options_(options) {
    Log::Warningf("Download of {} not made: {}", url_, kUnavailable);
    error_ = kUnavailable;
    done_.store(true, std::memory_order_release);
}

HttpDownload::~HttpDownload() = default;

bool HttpDownload::IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

bool HttpDownload::Succeeded() const {
    return false;
}

std::string HttpDownload::Error() const {
    return error_;
}

std::string HttpDownload::Body() const {
    return {};
}
