/*
 * Follows cross promotion from the remote text to the screen: records are parsed into slots, their
 * videos are downloaded from a loopback server into cache files, the slot records are stored, and
 * a view reveals a cached video. A slot's record changes only after its download has completed, so
 * many checks compare the stored record with the files in the folder. The fixture shortens the
 * manager's static limits so that failures come quickly. Tests set up the manager first, pass it a
 * text, wait for the downloads and only then read the store or show the view.
 */
#include "services/CrossAdsManager.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "services/CrossPromoView.h"
#include "tests/services/ServicesScene.h"
#include "tests/support/LoopbackServer.h"

namespace {

using TALVORN::CrossAdsInfo;
using TALVORN::CrossAdsManager;

// Videos served on loopback: /v/N.mp4 (a small body naming N), /hold.mp4 (answers once released),
// /missing (404), /cut (says 1000 bytes, sends 100 and closes), /big (5000 bytes).
class PromotionServer : public LoopbackServer {
  public:
    // The routes are registered before Start(), so the first request already finds them.
    PromotionServer() {
        http.Get(R"(/v/(\d+)\.mp4)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("video " + req.matches[1].str(), "video/mp4");
        });
        http.Get("/hold.mp4", [this](const httplib::Request&, httplib::Response& res) {
            // Waits at most 500 times 5 ms, or 2.5 s, which is below the 3 s total timeout set by
            // the fixture. A test that never sets `release` still gets an answer.
            for (int i = 0; i < 500 && !release.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("video held", "video/mp4");
        });
        http.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // The first call, at offset 0, sends 100 of the announced 1000 bytes. The next call
            // comes with offset 100 and returns false, which makes the server drop the connection.
            res.set_content_provider(1000, "video/mp4", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // the connection drops mid-body
                const std::string part(100, 'x');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        // 5000 bytes is five times the fixture's limit of 1000, so this body must be refused for
        // its size alone.
        http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'b'), "video/mp4");
        });
        Start();
    }
    ~PromotionServer() {
        // Released before stopping, so a request still waiting in /hold.mp4 ends at its next check
        // instead of occupying a server thread for the rest of its wait.
        release = true;
        Stop();
    }
    // Atomic because the test's thread sets it while a server thread polls it.
    std::atomic<bool> release{false};
};

// A loopback port nobody listens on: bound for a moment to learn a free one, then closed.
int RefusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks bind for any free one; getsockname then
    // writes the chosen port back into `addr`.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class CrossAdsManagerTest : public ServicesScene {
  protected:
    // These limits are static and apply to every manager in the process. They are small enough for
    // the slow and oversized cases to end within seconds.
    CrossAdsManagerTest() {
        CrossAdsManager::connectTimeoutMs = 1000;
        CrossAdsManager::totalTimeoutMs = 3000;
        CrossAdsManager::maxVideoBytes = 1000;
    }
    // The static limits outlive the test, so larger ones are set again for whatever runs next in
    // this process: 10 s to connect, 120 s in total and 32 MiB per video.
    ~CrossAdsManagerTest() override {
        CrossAdsManager::connectTimeoutMs = 10000;
        CrossAdsManager::totalTimeoutMs = 120000;
        CrossAdsManager::maxVideoBytes = size_t(32) << 20;
    }
    // A manager set up in the current engine, and a container to show it in.
    CrossAdsManager* Manager() {
        CrossAdsManager* m = CrossAdsManager::Instance();
        engine.RunFrames(1);
        return m;
    }
    // Each call builds a new canvas with a 320 by 390 child named "Slot" and returns the child's
    // RectTransform, not the canvas's.
    RectTransform* Container() {
        SceneObject* canvas = Make(R"({ "name": "Screen", "components": [ { "type": "RectTransform" },
            { "type": "Canvas" } ], "children": [ { "name": "Slot", "components": [ { "type": "RectTransform",
            "fields": { "sizeDelta": [320, 390] } } ] } ] })");
        return canvas->transform.Find("Slot")->Owner()->GetComponent<RectTransform>();
    }
    void Downloaded(CrossAdsManager* m) {
        // Without this frame no download would have started yet, DownloadsRunning() would still be
        // 0 and the wait below would end at once.
        engine.RunFrames(1);  // the list is read from the manager's queue
        WallUntil([&] { return m->DownloadsRunning() == 0; });
    }
    // Joins id, video address, game address and name with dashes, the separator that Parse splits
    // at. None of the parts may therefore contain a dash.
    std::string Record(int id, const std::string& path, const std::string& name) {
        return std::to_string(id) + "-" + server.Url(path) + "-https://games.example/" + name + "-" + name;
    }
    bool Cached(int id) {
        return std::filesystem::exists(dir.Path() / ("cache" + std::to_string(id) + ".mp4"));
    }
    std::string Read(int id) {
        // A missing file gives an empty string, so a comparison with the expected body fails
        // rather than throws.
        std::ifstream in(dir.Path() / ("cache" + std::to_string(id) + ".mp4"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Whether only cache files and the store's own files are in the folder (no part of a download).
    bool NoPartFiles() {
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            if (e.path().filename().string().find(".part") != std::string::npos) return false;
        return true;
    }

    PromotionServer server;
};

TEST_F(CrossAdsManagerTest, TwoRecordsDownloadOnceAndTheSameTextNextRunDownloadsNothing) {
    const std::string text = Record(1, "/v/1.mp4", "One") + ";" + Record(2, "/v/2.mp4", "Two");
    CrossAdsManager* m = Manager();
    LogCapture log;
    m->InitCrossAds(text);
    EXPECT_TRUE(log.Contains("Init Cross Ads"));
    Downloaded(m);
    EXPECT_EQ(m->DownloadsStarted(), 2u);
    EXPECT_EQ(log.Count("Completed Download!"), 2);
    EXPECT_EQ(store.GetInt("CROSS_ADS_TOTAL"), 2);
    EXPECT_EQ(Read(1), "video 1");
    EXPECT_EQ(Read(2), "video 2");
    EXPECT_EQ(store.GetString("CROSS_ADS_INFO0"),
              R"({"id":1,"videoUrl":")" + server.Url("/v/1.mp4") +
                  R"(","gameUrl":"https://games.example/One","gameName":"One"})");

    // A second engine plays the next run. The store and the cache folder carry over from the
    // first, so the same text finds its ids already recorded and downloaded.
    Engine next;
    store.MakeCurrent();
    CrossAdsManager* again = CrossAdsManager::Instance();
    next.RunFrames(1);
    again->InitCrossAds(text);
    // Several frames, so that the queued list has been read and an unwanted download would have
    // shown up in the count.
    next.RunFrames(3);
    EXPECT_EQ(again->DownloadsStarted(), 0u);
}

TEST_F(CrossAdsManagerTest, AChangedIdRewritesItsSlotOnlyOnceTheDownloadCompleted) {
    CrossAdsManager* m = Manager();
    m->InitCrossAds(Record(1, "/v/1.mp4", "One") + ";" + Record(2, "/v/2.mp4", "Two"));
    Downloaded(m);
    // A leftover file under the id about to arrive. It must not be taken for the new video, since
    // its bytes come from somewhere else.
    WriteData("cache3.mp4", "stale bytes of id 3");
    // Slot 0 keeps id 1 and slot 1 goes from 2 to 3, so the count of started downloads rises from
    // 2 to 3. The held answer gives the test time to look at the state in between.
    m->InitCrossAds(Record(1, "/v/1.mp4", "One") + ";" + Record(3, "/hold.mp4", "Three"));
    engine.RunFrames(2);
    EXPECT_EQ(m->DownloadsStarted(), 3u) << "only slot 1 downloads again";
    EXPECT_FALSE(Cached(3)) << "the new id's old file goes first";
    EXPECT_EQ(m->LoadCrossAdsInfo(1)->id, 2) << "slot 1 keeps its record while the download runs";
    server.release = true;
    Downloaded(m);
    EXPECT_EQ(m->LoadCrossAdsInfo(1)->id, 3);
    EXPECT_EQ(Read(3), "video held");
    EXPECT_EQ(m->LoadCrossAdsInfo(0)->id, 1);
}

TEST_F(CrossAdsManagerTest, AFailedDownloadKeepsThePreviousRecordAndLeavesNoFile) {
    CrossAdsManager* m = Manager();
    m->InitCrossAds(Record(1, "/v/1.mp4", "One") + ";" + Record(2, "/v/2.mp4", "Two"));
    Downloaded(m);
    struct Case {
        std::string url;
        const char* why;
    };
    // Each case fails at a different stage: the status code, the connection, the middle of the
    // body, the size limit and the check of the address before any request.
    const Case cases[] = {{server.Url("/missing"), "404"},
                          {"http://127.0.0.1:" + std::to_string(RefusingPort()) + "/v/9.mp4", "refused"},
                          {server.Url("/cut"), "cut"},
                          {server.Url("/big"), "over the cap"},
                          {"file:///etc/passwd", "not a web address"}};
    int id = 10;
    for (const Case& c : cases) {
        LogCapture log;
        // The ids run from 11 to 15. Each differs from the 2 stored in slot 1, so every case
        // counts as a change and tries its own download.
        m->InitCrossAds(Record(1, "/v/1.mp4", "One") + ";" + std::to_string(++id) + "-" + c.url +
                        "-https://g.example-G");
        Downloaded(m);
        EXPECT_TRUE(log.Contains("Download Error: ")) << c.why;
        // The old record and its video must both survive; a record without its file would leave
        // the slot with nothing to play.
        EXPECT_EQ(m->LoadCrossAdsInfo(1)->id, 2) << c.why;
        EXPECT_FALSE(Cached(id)) << c.why;
        EXPECT_TRUE(NoPartFiles()) << c.why;
        EXPECT_TRUE(Cached(2)) << c.why;
    }
}

TEST_F(CrossAdsManagerTest, UnreadableRecordsAreSkippedAndTheOthersKeepTheirSlots) {
    struct Case {
        const char* text;
        std::vector<int> ids;  // 0: the slot is empty
        int warnings;
    };
    // A bad record keeps its place in the list as an empty slot, with one warning: "x" in the
    // middle gives 1, 0, 3. The fourth text has a fraction, an empty id and a number too large for
    // a 32-bit int, hence three warnings. A fifth field is ignored without one.
    const Case cases[] = {
        {"1-a-b-c", {1}, 0},          {"1-a-b-c;x-a-b-c;3-a-b-c", {1, 0, 3}, 1},
        {"1-a-b;2-a-b-c", {0, 2}, 1}, {"1.5-a-b-c;-a-b-c;99999999999-a-b-c", {0, 0, 0}, 3},
        {"4-a-b-c-extra", {4}, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto list = CrossAdsManager::Parse(c.text);
        ASSERT_EQ(list.size(), c.ids.size()) << c.text;
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i] ? list[i]->id : 0, c.ids[i]) << c.text << " " << i;
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), c.warnings) << c.text;
    }
    // The good record after a bad one downloads into its own slot.
    CrossAdsManager* m = Manager();
    m->InitCrossAds("x-a-b-c;" + Record(5, "/v/5.mp4", "Five"));
    Downloaded(m);
    EXPECT_FALSE(m->LoadCrossAdsInfo(0));
    EXPECT_EQ(m->LoadCrossAdsInfo(1)->id, 5);
    // The total counts slots, including the empty one, so slot 1 can still be reached after a
    // restart.
    EXPECT_EQ(store.GetInt("CROSS_ADS_TOTAL"), 2);
}

// The remote text and the stored records are read as found: a long text starts no more than the
// slots' downloads, and a stored id names a file only when it is a whole number in range.
TEST_F(CrossAdsManagerTest, RecordsFromOutsideAreBoundedAndTypeChecked) {
    std::string many;
    // Forty records are only parsed here, so no address is contacted. The list stops at
    // kMaxRecords, which the warning below gives as 16.
    for (int i = 1; i <= 40; ++i) many += std::to_string(i) + "-http://127.0.0.1:1/v-b-c;";
    LogCapture log;
    const auto list = CrossAdsManager::Parse(many);
    EXPECT_EQ(list.size(), CrossAdsManager::kMaxRecords);
    EXPECT_TRUE(log.Contains("Cross promotion records after the first 16 skipped", LogLevel::Warning));

    struct Case {
        const char* stored;
        int id;  // -1: not read
    };
    // The number must be stored as an integer: 2.0 is refused although its value is whole.
    // 4294967298 is 2^32 + 2 and would turn into id 2 if it were cut to 32 bits. A field of the
    // wrong type, a missing field or an array in place of the object also rejects the whole
    // record.
    const Case cases[] = {
        {R"({"id":7,"videoUrl":"v","gameUrl":"g","gameName":"n"})", 7},
        {R"({"id":1e300,"videoUrl":"v","gameUrl":"g","gameName":"n"})", -1},
        {R"({"id":2.0,"videoUrl":"v","gameUrl":"g","gameName":"n"})", -1},
        {R"({"id":-3,"videoUrl":"v","gameUrl":"g","gameName":"n"})", -1},
        {R"({"id":4294967298,"videoUrl":"v","gameUrl":"g","gameName":"n"})", -1},
        {R"({"id":7,"videoUrl":5,"gameUrl":"g","gameName":"n"})", -1},
        {R"({"id":7,"videoUrl":"v","gameName":"n"})", -1},
        {R"([7])", -1},
    };
    for (const Case& c : cases) {
        const auto info = CrossAdsManager::ReadStored(c.stored);
        EXPECT_EQ(info ? info->id : -1, c.id) << c.stored;
    }
}

TEST_F(CrossAdsManagerTest, TheRevealStartsHalfASecondAfterTheRequestAndTakesAThirdOfOne) {
    CrossAdsManager* m = Manager();
    RectTransform* slot = Container();
    // Two objects are involved: the view is moved under the slot and switched on at once, while
    // the frame inside it stays at scale 0 until the reveal.
    SceneObject* view = m->crossPromoView->sceneObject();
    SceneObject* frame = m->viewFrame.Get();

    // Nothing cached: the view is placed and active, and nothing shows.
    m->ShowCrossAds(slot, 0.5f);
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_EQ(view->transform.Parent(), &slot->transform());
    // One second is longer than the delay and the reveal together, so a frame that is still hidden
    // was never going to appear.
    engine.Advance(1.0);
    EXPECT_FALSE(frame->ActiveInHierarchy());
    EXPECT_EQ(frame->transform.localScale, glm::vec3(0.0f));

    m->InitCrossAds(Record(1, "/v/1.mp4", "One"));
    Downloaded(m);
    m->ShowCrossAds(slot, 0.5f);
    // With a delay of 0.5 s, 0.45 s is still before the reveal. Another 0.1 s reaches 0.55 s, a
    // little way into it, and another 0.35 s reaches 0.9 s, past its end at about 0.83 s.
    engine.Advance(0.45);
    EXPECT_EQ(frame->transform.localScale, glm::vec3(0.0f)) << "still waiting";
    engine.Advance(0.1);
    EXPECT_TRUE(frame->ActiveInHierarchy());
    EXPECT_GT(frame->transform.localScale.x, 0.0f);
    EXPECT_LT(m->viewFrameCanvasGroup->alpha, 1.0f);
    engine.Advance(0.35);
    EXPECT_FLOAT_EQ(frame->transform.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(m->viewFrameCanvasGroup->alpha, 1.0f);
    EXPECT_EQ(m->textGameName->text, "One");

    // Hidden during the delay: the view stays hidden.
    m->ShowCrossAds(slot, 0.5f);
    // Hides at 0.2 s, before the reveal is due, then runs well past that moment: the pending
    // reveal must not bring the view back.
    engine.Advance(0.2);
    m->HideCrossAds();
    engine.Advance(1.0);
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_FALSE(frame->ActiveInHierarchy());
    EXPECT_FALSE(m->videoPlayer->IsPlaying());
}

TEST_F(CrossAdsManagerTest, AVideoThatCannotBePlayedLeavesTheCacheAndTheCellBlank) {
    CrossAdsManager* m = Manager();
    m->InitCrossAds(Record(1, "/v/1.mp4", "One"));  // "video 1": not an MP4
    Downloaded(m);
    LogCapture log;
    m->ShowCrossAds(Container(), 0.0f);
    // The download itself succeeds, and the file proves unplayable only when the player opens it.
    // The removal is therefore awaited after the view is shown, and checked again below because
    // the wait's result is not used.
    WallUntil([&] { return !Cached(1); });
    EXPECT_FALSE(Cached(1));
    EXPECT_TRUE(log.Contains("cache1.mp4 cannot be played", LogLevel::Warning));
    EXPECT_FALSE(m->viewFrame->ActiveInHierarchy());
    EXPECT_FALSE(m->videoPlayer->IsPlaying());
}

}  // namespace
