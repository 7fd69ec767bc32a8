// The threads behind the services and the promotion: the services' worker (the inbox read and the
// token handed over on it, continuations back on the main thread), transfers (one cancelled by its
// owner going mid-way) and the video decoder (stopped while it decodes ahead).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/HttpDownload.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/video/VideoDecoder.h"
#include "services/ServicesManager.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestVideo.h"

namespace {

// Drives three threaded parts of the program in turn: the services over a data folder in a
// temporary directory, downloads from a loopback server, and the video decoder. WallUntil serves
// the first part, running engine frames on this thread until a condition set off by the workers
// holds or real time runs out. Each part sits in its own block, so its objects are destroyed, and
// their threads' work ended, while the temporary folder still exists.
template <typename F>
bool WallUntil(Engine& engine, F done, double seconds = 5.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Real time sets the limit because the workers run on it; the short sleep gives them room
    // between frames.
    while (!done() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.RunFrames(1);
    }
    // Asks once more, so a condition met by the very last frame still counts.
    return done();
}

TEST(ServicesThreads, WorkerTransfersAndDecoderRaceNothing) {
    TempFolder dir;
    const auto saved = DataFolder::Resolve();
    // The override and the settings file come before the services instance is fetched, so the
    // short delays are in place by then.
    DataFolder::SetOverride(dir.Path());
    std::filesystem::create_directories(dir.Path() / "Simulation");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(dir.Path() / "Simulation" / "services.json")
        << R"({"checkSeconds": 0.01, "fetchSeconds": 0.01, "messagingSeconds": 0.01, "inboxPollSeconds": 0.02})";
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        Engine engine;
        store.MakeCurrent();
        // Capturing starts before the services are fetched, since the waits below look for their
        // log lines.
        LogCapture log;
        TALVORN::ServicesManager* services = TALVORN::ServicesManager::Instance();
        std::filesystem::create_directories(dir.Path() / "inbox");
        std::ofstream(dir.Path() / "inbox" / "a.json") << R"({"from": "x", "data": {"k": "v"}})";
        for (int i = 0; i < 20; ++i) services->LogEventFirebase("event");
        // Needs both results of the worker: the inbox message's data in the log and a push token
        // handed over.
        EXPECT_TRUE(WallUntil(
            engine, [&] { return log.Contains(" k: v") && !AttributionSink::PushToken().empty(); }));
        EXPECT_TRUE(WallUntil(engine, [&] { return log.Contains("Remote data loaded and ready"); }));
        // The scene is emptied while the store is still current and the engine alive.
        engine.GetScene().Clear();
        SettingsStore::ClearCurrent();
    }

    LoopbackServer server;
    server.http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Sends 1 MiB in parts of 4096 bytes with at least 2 ms before each: 256 parts take over
        // half a second, so the transfer cannot finish before it is cancelled.
        res.set_content_provider(1 << 20, "video/mp4", [](size_t offset, size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const std::string part(4096, 's');
            return offset < (1u << 20) && sink.write(part.data(), part.size());
        });
    });
    server.http.Get("/quick", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("quick", "text/plain");
    });
    server.Start();
    {
        HttpDownload quick1(server.Url("/quick"), dir.Path() / "cache1.mp4");
        // No target file is given here; the content is read back through Body.
        HttpDownload quick2(server.Url("/quick"), {});
        {
            HttpDownload cancelled(server.Url("/slow"), dir.Path() / "cache2.mp4");
            // Waits 20 ms before the end of the block destroys the download in mid-transfer.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        while (!quick1.Done() || !quick2.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(quick1.Succeeded());
        EXPECT_EQ(quick2.Body(), "quick");
        // A cancelled transfer must leave nothing under its target name.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "cache2.mp4"));
    }

    const std::string video = (dir.Path() / "v.mp4").string();
    ASSERT_TRUE(test_video::Make(video, 12, 64, 64));
    {
        VideoDecoder decoder(video, true);
        decoder.SetOutputSize(32, 32);
        int taken = 0;
        double at = 0.0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (taken < 20 && std::chrono::steady_clock::now() < until) {
            // The requested time moves on at every try, whether or not a frame came, and the
            // five-second limit ends the loop if too few arrive.
            at += 0.1;
            if (SDL_Surface* s = decoder.TakeFrame(at)) {
                ++taken;
                // The caller owns each surface it takes and has to free it.
                SDL_FreeSurface(s);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_GE(taken, 20) << "it loops";
    }
    // Puts back the folder resolved at the start, so later tests in the process do not use the
    // temporary one.
    DataFolder::SetOverride(saved);
}

}  // namespace
