// A scene test whose data folder is the test's own, with the simulated services made quick: the
// dependency check, the fetch and the messaging steps take a frame or two. `Script` overrides any
// key of the services' simulation settings before the services start.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/storage/DataFolder.h"
#include "tests/support/SceneTest.h"

class ServicesScene : public SceneTest {
  protected:
    ServicesScene() : saved_(DataFolder::Resolve()) {
        DataFolder::SetOverride(dir.Path());
        Script(nlohmann::json::object());
    }
    ~ServicesScene() override { DataFolder::SetOverride(saved_); }

    void Script(const nlohmann::json& overrides) {
        nlohmann::json j = {{"checkSeconds", 0.02},   {"setDefaultsSeconds", 0.0}, {"fetchSeconds", 0.02},
                            {"activateSeconds", 0.0}, {"messagingSeconds", 0.02},  {"inboxPollSeconds", 0.05},
                            {"socialSeconds", 0.0},   {"httpConnectSeconds", 2.0}, {"httpTotalSeconds", 5.0}};
        if (overrides.is_object()) j.update(overrides);
        std::filesystem::create_directories(dir.Path() / "Simulation");
        std::ofstream(dir.Path() / "Simulation" / "services.json") << j.dump();
    }
    // Steps frames, a millisecond of wall time apart, until `done` holds or `wallSeconds` went by:
    // transfers and video decoding take wall time, which the fixed step outruns.
    bool WallUntil(const std::function<bool()>& done, double wallSeconds = 5.0, Engine* run = nullptr) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            (run ? *run : engine).RunFrames(1);
        }
        return done();
    }
    void WriteData(const std::string& name, const std::string& text) {
        std::ofstream(dir.Path() / name, std::ios::binary) << text;
    }

  private:
    std::filesystem::path saved_;
};
