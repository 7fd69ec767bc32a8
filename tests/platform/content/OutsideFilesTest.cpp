// Files the game reads but did not write: a FIFO or a huge file in their place is refused at once with
// an error naming the file, and a JSON document ends where it ends.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "platform/content/FileRead.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AdNetworkConfig.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/storage/DataFolder.h"
#include "platform/tween/Curve.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                             R"(<rect width="10" height="10" fill="#2a6"/></svg>)";

// An assets folder and a data folder of the test's own; the process's ones come back afterwards.
class OutsideFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot_ = Resources::Root();
        savedData_ = DataFolder::Resolve();
        fs::create_directories(assets());
        fs::create_directories(data() / "Simulation");
        Resources::SetRoot(assets().string());
        DataFolder::SetOverride(data());
        Resources::UnloadUnusedAssets();
    }
    void TearDown() override {
        Resources::SetRoot(savedRoot_);
        DataFolder::SetOverride(savedData_);
        Resources::UnloadUnusedAssets();
    }
    fs::path assets() const { return tmp.Path() / "assets"; }
    fs::path data() const { return tmp.Path() / "data"; }
    fs::path Place(const std::string& rel) const {
        const fs::path file = rel.rfind("data/", 0) == 0 ? tmp.Path() / rel : assets() / rel;
        fs::create_directories(file.parent_path());
        return file;
    }
    // `text`, then zeros up to `size` bytes: a sparse file, quick to make whatever its size.
    fs::path Sparse(const std::string& rel, const std::string& text, size_t size) const {
        const fs::path file = Place(rel);
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_EQ(::truncate(file.c_str(), off_t(size)), 0);
        return file;
    }

    Engine engine;
    TempFolder tmp;
    std::string savedRoot_;
    fs::path savedData_;
};

// Runs `read` and waits for it a while; a reader stuck opening `fifo` is let go by opening the other end.
bool Prompt(const std::function<void()>& read, const fs::path& fifo) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    done.wait();
    return false;
}

TEST_F(OutsideFilesTest, AFifoInAFilesPlaceIsRefusedAtOnce) {
    PictureCache cache(tmp.Path() / "pictures");
    const PictureCache::Key key{};
    const struct {
        const char* name;
        fs::path fifo;
        std::function<bool()> read;  // true when the reader took the FIFO for a file
    } cases[] = {
        {"a picture-cache entry", cache.EntryFile(key), [&] { return cache.Find(key) != nullptr; }},
        {"the data folder's simulation settings", Place("data/Simulation/max.json"),
         [] { return AdNetworkConfig::Load("max").videoSeconds != 5.0; }},
        {"a curve asset", Place("Curves/Fifo.json"),
         [] { return Assets::Load<Curve>("Curves/Fifo") != nullptr; }},
        {"a template", Place("Levels/Fifo.json"),
         [] { return Resources::LoadTemplate("Levels/Fifo") != nullptr; }},
        {"a picture", Place("Sprites/fifo.svg"), [] { return Sprite::Open("Sprites/fifo.svg")->Valid(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::mkfifo(c.fifo.c_str(), 0644), 0);
        bool took = true;
        EXPECT_TRUE(Prompt([&] { took = c.read(); }, c.fifo)) << "the reader waited on the FIFO";
        EXPECT_FALSE(took);
    }
}

// Each kind of file has its cap; a file past it is an error naming the file, whatever its start holds.
TEST_F(OutsideFilesTest, AFileLargerThanItsKindsCapIsAnError) {
    const std::string rig = R"({ "bones": [ { "name": "root" } ] })";
    const struct {
        const char* name;
        const char* rel;
        std::string start;
        size_t cap;
        std::function<bool()> read;  // true when the file was taken
    } cases[] = {
        {"a template", "Levels/Big.json", R"({ "name": "Big" })", FileRead::kTemplateBytes,
         [] { return Resources::LoadTemplate("Levels/Big") != nullptr; }},
        {"a picture", "Sprites/big.svg", kSvg, FileRead::kSvgBytes,
         [] { return Sprite::Open("Sprites/big.svg")->Valid(); }},
        {"a rig", "Skeletons/Big.json", rig, FileRead::kRigBytes,
         [] { return SkeletonData::Load("Skeletons/Big") != nullptr; }},
        {"a settings asset", "AdsSettings/Big.json", R"({ "fields": {} })", FileRead::kSettingsBytes,
         [] { return Resources::LoadJson("AdsSettings/Big").has_value(); }},
        {"simulation settings", "data/Simulation/max.json", R"({ "videoSeconds": 9 })",
         FileRead::kSimulationBytes, [] { return AdNetworkConfig::Load("max").videoSeconds == 9.0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Sparse(c.rel, c.start, c.cap + 1);
        LogCapture log;
        std::string said;
        EXPECT_FALSE(c.read());
        for (const LogLine& line : log.Lines()) said += "\n" + line.text;
        EXPECT_NE(said.find("larger than " + std::to_string(c.cap) + " bytes"), std::string::npos) << said;
        EXPECT_NE(said.find(file.filename().string()), std::string::npos) << said;
        // Cut back to its text, it is read.
        EXPECT_EQ(::truncate(file.c_str(), off_t(c.start.size())), 0);
        Resources::UnloadUnusedAssets();
        EXPECT_TRUE(c.read());
    }
}

// NUL bytes or anything but white space after the document make it malformed.
TEST_F(OutsideFilesTest, NothingButWhiteSpaceFollowsAJsonDocument) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        const char* error;  // none: read
    } cases[] = {
        {R"({ "name": "A" })", nullptr},
        {"{ \"name\": \"A\" }\n\t \r\n", nullptr},
        {"{ \"name\": \"A\" }\0\0\0\0"s, "a NUL byte at offset 15"},
        {"{ \"name\": \"A\" }\n\0{}"s, "a NUL byte at offset 16"},
        {R"({ "name": "A" } { "name": "B" })", "malformed JSON"},
        {R"({ "name": "A" } x)", "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        EXPECT_EQ(Template::Parse("Test/Tail", c.text) != nullptr, c.error == nullptr);
        if (c.error) {
            EXPECT_TRUE(log.Contains(std::string("Test/Tail: ") + c.error, LogLevel::Error));
        }
        // The same for a settings asset read from disk.
        std::ofstream(Place("AdsSettings/Tail.json"), std::ios::binary) << c.text;
        EXPECT_EQ(Resources::LoadJson("AdsSettings/Tail").has_value(), c.error == nullptr);
    }
}

}  // namespace
