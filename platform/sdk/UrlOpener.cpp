#include "platform/sdk/UrlOpener.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>

#include "platform/log/Log.h"

namespace {
std::atomic<bool> desktop{false};
}

void UrlOpener::SetDesktop(bool on) {
    desktop = on;
}

bool UrlOpener::IsWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const size_t host = url.find("://") + 3;
    // A host must follow, and no control characters anywhere.
    const bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return scheme && clean && host < url.size() && url[host] != '/';
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Errorf("Not opening \"{}\": only http and https addresses are opened", url);
        return false;
    }
    if (!desktop) {
        Log::Info("Open URL " + url);
        return true;
    }
    Log::Info("Open URL " + url + " in the browser");
    const pid_t child = fork();
    if (child < 0) {
        Log::Error("Could not start the browser opener");
        return false;
    }
    if (child == 0) {
        // A grandchild runs the opener so that nothing is left to reap.
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}
