/*
 * Reads a whole file under a size cap and parses it as JSON. ReadJson runs ReadAll and then
 * ParseJson, which also works alone on text already in memory. ReadAll gets its descriptor from
 * OpenRegular, and Describe turns a failure into the message handed back through error.
 */
#include "platform/content/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

// Returns a descriptor the caller must close, or -1 with the reason in why.
int FileRead::OpenRegular(const std::string& file, Failure& why, size_t* size) {
    why = Failure::None;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        why = errno == ENOENT || errno == ENOTDIR ? Failure::NotFound : Failure::Unreadable;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = Failure::NotRegular;
        // close may change errno, which ReadAll copies right after this call.
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    // The flag was needed only for the open; callers get a descriptor in blocking mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (size) *size = size_t(st.st_size);
    return fd;
}

bool FileRead::ReadAll(const std::string& file, size_t cap, std::string& out, std::string& error,
                       Failure* whyOut) {
    Failure why = Failure::None;
    size_t size = 0;
    const int fd = OpenRegular(file, why, &size);
    int err = errno;
    if (fd >= 0) {
        // Refused by its reported size, before any buffer is allocated.
        if (size > cap) {
            why = Failure::TooLarge;
        } else {
            // The size is only a hint: a file may grow while it is read, and the cap still holds.
            out.assign(size, '\0');
            size_t have = 0;
            for (;;) {
                // Growing a full buffer also keeps the read length above zero, so a result of 0
                // means end of file, and a file reporting size 0 is still read.
                if (have == out.size()) {
                    if (out.size() > cap) {
                        why = Failure::TooLarge;
                        break;
                    }
                    // One byte past the cap is enough to notice an excess. With a cap and size of
                    // 10 the buffer grows to 11: end of file there is a success, while an eleventh
                    // byte fills it and gives TooLarge.
                    out.resize(std::min(cap + 1, out.size() + 4096));
                }
                const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
                // A signal interrupted the read before it got data, so it is tried again.
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    err = errno;
                    why = Failure::Unreadable;
                    break;
                }
                if (n == 0) break;
                have += size_t(n);
            }
            // Cuts off the unused tail, including the zeros left if the file shrank meanwhile.
            out.resize(have);
            if (why == Failure::None && have > cap) why = Failure::TooLarge;
        }
        ::close(fd);
    }
    if (whyOut) *whyOut = why;
    if (why == Failure::None) return true;
    out.clear();
    error = Describe(why, cap, err);
    return false;
}

bool FileRead::ParseJson(const std::string& text, nlohmann::json& out, std::string& error) {
    // The JSON reader takes a NUL for the end of its input, which would let anything follow it.
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        error = "a NUL byte at offset " + std::to_string(nul);
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
        return false;
    }
}

// The failure code covers reading only: it is None for malformed JSON, so the returned bool
// decides.
bool FileRead::ReadJson(const std::string& file, size_t cap, nlohmann::json& out, std::string& error,
                        Failure* why) {
    std::string text;
    return ReadAll(file, cap, text, error, why) && ParseJson(text, out, error);
}

std::string FileRead::Describe(Failure why, size_t cap, int err) {
    switch (why) {
        case Failure::None:
            return "";
        case Failure::NotFound:
            return "not found";
        case Failure::NotRegular:
            return "not a regular file";
        case Failure::TooLarge:
            return "larger than " + std::to_string(cap) + " bytes";
        // Leaves for the return below, which adds the system's text when err is not 0.
        case Failure::Unreadable:
            break;
    }
    return err ? std::string("unreadable: ") + std::strerror(err) : "unreadable";
}
