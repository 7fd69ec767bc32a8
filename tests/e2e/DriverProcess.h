// Runs `slotfit --drive` as a child process and talks to it one JSON line at a time.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <algorithm>

class DriverProcess {
  public:
    explicit DriverProcess(std::vector<std::string> args) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            setenv("SLOTFIT_QUIET_LOG", "1", 1);
            std::vector<char*> argv;
            std::string binary = SLOTFIT_BINARY;
            argv.push_back(binary.data());
            static std::string drive = "--drive";
            argv.push_back(drive.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }
    ~DriverProcess() {
        if (in_) fclose(in_);
        if (out_) fclose(out_);
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0 && in_ && out_; }
    void Signal(int sig) { kill(pid_, sig); }

    // Sends one raw line and reads the answer line; a null JSON when the child said nothing.
    nlohmann::json SendLine(const std::string& line) {
        std::fputs((line + "\n").c_str(), in_);
        std::fflush(in_);
        std::string answer;
        int c;
        while ((c = std::fgetc(out_)) != EOF && c != '\n') answer.push_back(char(c));
        if (answer.empty()) return nullptr;
        return nlohmann::json::parse(answer, nullptr, false);
    }
    nlohmann::json Send(const nlohmann::json& cmd) { return SendLine(cmd.dump()); }

    // The item offer the game makes every five levels (3, 8, 13 ...), declined with the back key when
    // it shows (after any screen change ahead of it); true when there was one.
    bool DeclineItemOffer() {
        Send({{"cmd", "advance"}, {"seconds", 1.0}});
        const nlohmann::json open = Send({{"cmd", "state"}})["open"];
        if (!open.is_array() || std::find(open.begin(), open.end(), "ShopUnlockPopup") == open.end())
            return false;
        Send({{"cmd", "key"}, {"key", "back"}});
        Send({{"cmd", "advance"}, {"seconds", 0.2}});
        return true;
    }

    // Waits for the child to end; its exit code, or -1.
    int Wait() {
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return -1;
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    bool exited_ = false;
};

// Small readers of the driver's answers that several end-to-end tests share.
namespace drive {

inline bool Ok(const nlohmann::json& answer) {
    return answer.is_object() && answer.value("ok", false);
}

inline nlohmann::json Get(DriverProcess& game, const std::string& ref, const std::string& field) {
    return game.Send({{"cmd", "get"}, {"ref", ref}, {"field", field}})["value"];
}

inline bool IsOpen(DriverProcess& game, const std::string& screen) {
    const nlohmann::json state = game.Send({{"cmd", "state"}});
    for (const nlohmann::json& s : state["open"])
        if (s == screen) return true;
    return false;
}

}  // namespace drive
