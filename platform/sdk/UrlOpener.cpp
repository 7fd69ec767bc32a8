#include "platform/sdk/UrlOpener.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/i18n/Message.h"
#include "platform/log/Log.h"
#include "platform/ui/PlayerNotice.h"

namespace {

std::atomic<bool> desktop{false};
const Message kNotOpened("The page could not be opened (%s). Open %s in a browser yourself.");

bool Failed(const std::string& url, const std::string& why) {
    Log::Errorf("Could not open {}: {}", url, why);
    PlayerNotice::Post(kNotOpened, {why, url});
    return false;
}

}  // namespace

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
#ifdef __EMSCRIPTEN__
    // The game is a page: the address opens in a new tab.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
#else
    // The opener's start is reported through a pipe that closes on exec: an error number arrives only
    // when it could not be run (no xdg-open installed).
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return Failed(url, "no pipe to the opener");
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return Failed(url, "the opener could not be started");
    }
    if (child == 0) {
        // A grandchild runs the opener so that nothing is left to reap.
        close(report[0]);
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            const int err = errno;
            [[maybe_unused]] const ssize_t n = write(report[1], &err, sizeof err);
            _exit(127);
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    waitpid(child, &status, 0);
    int err = 0;
    ssize_t got;
    while ((got = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got == ssize_t(sizeof err))
        return Failed(url, "xdg-open could not be run: " + std::string(std::strerror(err)));
    return true;
#endif
}
