// An HTTP server on 127.0.0.1 at a free port, answering on a thread of its own from the test's
// handlers (set them on `http` before Start). Stopped and joined when it goes.
#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

class LoopbackServer {
  public:
    ~LoopbackServer() { Stop(); }
    void Start() {
        port_ = http.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        http.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

    httplib::Server http;

  private:
    int port_ = 0;
    std::thread thread_;
};
