// Permission tests as root (how CI runs them): root writes through read-only permissions, so the code
// under test runs in a forked child that has handed the test's folder to an unprivileged user and
// taken that user's identity. Without root the child just runs.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <system_error>

namespace without_root {

// Gives `tree` (and everything in it) to the unprivileged user and becomes that user; in a child
// process only. False when that could not be done.
inline bool Drop(const std::filesystem::path& tree) {
    if (geteuid() != 0) return true;
    // Nobody's ids, not looked up: a forked child of a threaded process had better not call NSS.
    const uid_t uid = 65534;
    const gid_t gid = 65534;
    if (lchown(tree.c_str(), uid, gid) != 0) return false;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(tree, ec), end; !ec && it != end; it.increment(ec))
        if (lchown(it->path().c_str(), uid, gid) != 0) return false;
    return !ec && setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0 && geteuid() != 0;
}

// Runs `body` in such a child; its result as the exit code (0: every check in it held), 90 when the
// child could not drop root, 100 + the signal when it died of one.
inline int InChild(const std::filesystem::path& tree, const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(Drop(tree) ? body() : 90);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Whether the unprivileged user can run `binary` and read `folder` (a build or checkout under a
// folder only root may enter cannot be); asked in such a child.
inline bool CanReach(const std::filesystem::path& tree, const std::string& binary,
                     const std::string& folder) {
    return InChild(tree, [&] {
               return access(binary.c_str(), X_OK) == 0 && access(folder.c_str(), R_OK | X_OK) == 0 ? 0 : 1;
           }) == 0;
}

}  // namespace without_root
