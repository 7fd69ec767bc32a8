// Runs the game binary as a child process with its own environment: standard input a pipe the test
// holds (or closed at once), standard output read line by line, standard error kept in a file.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class GameProcess {
  public:
    // `env` entries with a null value are removed from the child's environment; `inChild` runs in the
    // child just before the game starts (the child ends with 126 when it answers false).
    GameProcess(std::vector<std::string> args, const std::string& stderrFile,
                std::map<std::string, const char*> env = {}, bool keepInputOpen = false,
                std::function<bool()> inChild = {}) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) dup2(err, 2);
            close(in[1]);
            close(out[0]);
            for (auto& [name, value] : env) {
                if (value)
                    setenv(name.c_str(), value, 1);
                else
                    unsetenv(name.c_str());
            }
            if (inChild && !inChild()) _exit(126);
            std::vector<char*> argv;
            std::string binary = SLOTFIT_BINARY;
            argv.push_back(binary.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
        if (!keepInputOpen) CloseInput();
    }
    ~GameProcess() {
        CloseInput();
        if (output_ >= 0) close(output_);
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }
    void CloseInput() {
        if (input_ >= 0) close(input_);
        input_ = -1;
    }
    void Signal(int sig) { kill(pid_, sig); }

    // Reads output until a line containing `text` arrives (true) or `seconds` pass or the output ends.
    bool WaitForLine(const std::string& text, double seconds = 120.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            for (size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
                const std::string line = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                lines_.push_back(line);
                if (line.find(text) != std::string::npos) return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(int(left.count()))) return false;
        }
    }
    // Waits for the end (reading the rest of the output); the exit code, or -1 for a signal death.
    int Wait() {
        while (ReadSome(-1)) {
        }
        WaitForLine("\x01never", 0);  // split what is left into lines
        if (!pending_.empty()) lines_.push_back(pending_), pending_.clear();
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return -1;
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    std::string Output() const {
        std::string all;
        for (const auto& l : lines_) all += l + "\n";
        return all + pending_;
    }

  private:
    bool ReadSome(int timeoutMs) {
        if (output_ < 0) return false;
        pollfd p{output_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return timeoutMs < 0;
        char buffer[4096];
        const ssize_t n = read(output_, buffer, sizeof buffer);
        if (n <= 0) {
            close(output_);
            output_ = -1;
            return false;
        }
        pending_.append(buffer, size_t(n));
        return true;
    }

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool exited_ = false;
    std::string pending_;
    std::vector<std::string> lines_;
};

inline std::string ReadFile(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
