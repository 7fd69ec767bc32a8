// Pictures rasterised once come back from disk with the same pixels; a damaged, foreign or missing
// entry is a miss, never a crash; a folder that cannot be used just does not cache.
#include "platform/render/PictureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/log/Log.h"
#include "platform/render/Sha256.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The picture is 90 by 60, so a long side of 150 gives 150 by 100 pixels. The half-transparent
// circle makes the pixel comparisons cover blended colours too.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60"><rect width="90" height="60" fill="#2a6"/>)"
    R"(<circle cx="30" cy="30" r="20" fill="#c33" fill-opacity="0.5"/></svg>)";

// Copies row by row, stepping by the pitch, so that padding at the end of a row never enters a
// comparison. The surface must have 32 bits per pixel.
std::vector<uint32_t> PixelsOf(const SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// Adds each comparison as 0 or 1, so files with another extension do not count. The folder must
// exist, because directory_iterator throws when it does not.
size_t EntryCount(const fs::path& folder) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".pic";
    return n;
}

// The run's cache in a folder of the test's own; the process's is untouched.
class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { PictureCache::UseFolder(cacheFolder()); }

    fs::path cacheFolder() const { return tmp.Path() / "pictures"; }
    fs::path entryFolder() const { return cacheFolder() / PictureCache::kSubfolder; }
    std::string WriteSvg(const std::string& name, const std::string& text) {
        const fs::path file = tmp.Path() / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    // Pixels of a fresh sprite (no pixels kept in memory from an earlier one).
    static std::vector<uint32_t> Rasterise(const std::string& path, float longSide, int* w = nullptr) {
        // A new sprite for each call has no pixels of its own in memory, so a repeated call has to
        // go to the disk cache or draw again. The pixels are copied out while the sprite and its
        // raster still live. A failed raster gives an empty vector, which callers can tell from a
        // picture.
        auto sprite = Sprite::Open(path);
        Raster r = sprite->Pixels(longSide);
        if (!r.surface) return {};
        if (w) *w = r.surface->w;
        return PixelsOf(r.surface);
    }

    // Declared before the engine, the folder object is destroyed after it, so the folder outlives
    // the run that caches in it.
    TempFolder tmp;
    Engine engine;  // the run the cache belongs to
};

TEST_F(PictureCacheTest, ARasterisedPictureComesBackWithTheSamePixels) {
    const std::string svg = WriteSvg("a.svg", kSvg);
    for (const std::string& path : {svg, std::string("emoji:1F955")}) {
        SCOPED_TRACE(path);
        // The reference pixels are drawn with no cache folder in use, so they cannot come from an
        // entry.
        PictureCache::UseFolder({});
        const std::vector<uint32_t> drawn = Rasterise(path, 150.0f);
        ASSERT_FALSE(drawn.empty());

        PictureCache::UseFolder(cacheFolder());
        // The count is taken afresh for each path, as the entry of the first path is still there
        // when the second is tried. The first drawing adds one entry and the second must add none.
        const size_t before = EntryCount(entryFolder());
        EXPECT_EQ(Rasterise(path, 150.0f), drawn);
        EXPECT_EQ(EntryCount(entryFolder()), before + 1);
        EXPECT_EQ(Rasterise(path, 150.0f), drawn);  // read from the entry this time
        EXPECT_EQ(EntryCount(entryFolder()), before + 1);
    }
}

TEST_F(PictureCacheTest, EntriesAreReadBackAndNotJustRedrawn) {
    // An entry under the key of a picture is what that picture draws: proof that hits skip rasterising.
    const std::string svg = WriteSvg("b.svg", kSvg);
    Rasterise(svg, 150.0f);
    ASSERT_EQ(EntryCount(entryFolder()), 1u);
    const fs::path entry = fs::directory_iterator(entryFolder())->path();
    PictureCache& cache = PictureCache::Shared();
    Sha256::Digest key{};
    ASSERT_EQ(entry.stem().string().size(), 64u);
    // The file name is the key in hex, two digits for each byte: "1f" at positions 0 and 1 becomes
    // key[0] = 31. The length check above keeps substr and stoi within the name.
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = uint8_t(std::stoi(entry.stem().string().substr(i * 2, 2), nullptr, 16));
    // A planted picture of 7 by 5 pixels cannot result from drawing this source with a long side
    // of 150. Getting it back therefore proves that the entry was read. The cache does not take
    // over the surface, which is compared and freed here afterwards.
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(other, nullptr, 0x80112233);
    cache.Store(key, other);
    int w = 0;
    const std::vector<uint32_t> got = Rasterise(svg, 150.0f, &w);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(got, PixelsOf(other));
    SDL_FreeSurface(other);
}

TEST_F(PictureCacheTest, ADifferentSourceOrSizeIsADifferentEntry) {
    const std::string a = WriteSvg("a.svg", kSvg);
    std::string changed = kSvg;
    // One digit of the fill colour changes and the text keeps its length, so a key made from the
    // length or the name alone would not tell the two apart.
    changed.replace(changed.find("#2a6"), 4, "#2a7");
    const std::string b = WriteSvg("b.svg", changed);
    const std::vector<uint32_t> pa = Rasterise(a, 150.0f), pb = Rasterise(b, 150.0f);
    EXPECT_NE(pa, pb);
    EXPECT_EQ(EntryCount(entryFolder()), 2u);
    int w = 0;
    // The width of 176 shows that the larger picture was drawn at its own size, not answered with
    // the entry for 150.
    Rasterise(a, 176.0f, &w);
    EXPECT_EQ(w, 176);
    EXPECT_EQ(EntryCount(entryFolder()), 3u);
    EXPECT_EQ(Rasterise(a, 150.0f), pa);
    EXPECT_EQ(Rasterise(b, 150.0f), pb);

    // The same text at another path is the same picture.
    EXPECT_EQ(Rasterise(WriteSvg("copy.svg", kSvg), 150.0f), pa);
    // The count stays at 3 because the key follows the content and not the path; the copy is
    // served by the first entry.
    EXPECT_EQ(EntryCount(entryFolder()), 3u);
}

TEST_F(PictureCacheTest, ADamagedEntryIsIgnoredRemovedAndMadeAgain) {
    const std::string svg = WriteSvg("a.svg", kSvg);
    PictureCache::UseFolder({});
    const std::vector<uint32_t> drawn = Rasterise(svg, 150.0f);
    PictureCache::UseFolder(cacheFolder());
    Rasterise(svg, 150.0f);
    const fs::path entry = fs::directory_iterator(entryFolder())->path();
    std::ifstream in(entry, std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Guards the cuts and flips below. With more than 100 bytes, the cut at 40 and the flip at
    // half the size plus 30 both fall inside the entry.
    ASSERT_GT(good.size(), 100u);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // XOR with a value other than zero changes the byte whatever it was, so no flipped case can
    // equal the good entry by chance.
    auto flipped = [&](size_t at) {
        std::string s = good;
        s[at] = char(s[at] ^ 0x5a);
        return s;
    };
    const Case cases[] = {
        {"empty", ""},
        {"header cut", good.substr(0, 40)},
        {"pixels cut", good.substr(0, good.size() - 10)},
        {"longer", good + "xyz"},
        {"magic", flipped(2)},
        {"size", flipped(9)},
        {"key", flipped(20)},
        {"packed pixels", flipped(good.size() / 2 + 30)},
        {"last byte", flipped(good.size() - 1)},
        {"garbage", std::string(good.size(), 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream is closed at the end of this statement, so the damaged bytes are in
        // the file before the picture is asked for.
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << c.bytes;
        // A new capture for each case, so that the warning must come from this damage and not from
        // an earlier one.
        LogCapture log;
        EXPECT_EQ(Rasterise(svg, 150.0f), drawn);
        EXPECT_TRUE(log.Contains("Picture cache: a damaged entry was removed", LogLevel::Warning));
        // ...and replaced by a good one.
        std::ifstream again(entry, std::ios::binary);
        // Compares whole files, which demands that storing the same picture twice writes the same
        // bytes. Putting a time or a counter into the entry format would break this check.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>()), good);
    }
}

TEST_F(PictureCacheTest, AFolderThatCannotBeUsedDoesNotCache) {
    const std::string svg = WriteSvg("a.svg", kSvg);
    PictureCache::UseFolder({});
    const std::vector<uint32_t> drawn = Rasterise(svg, 150.0f);

    // A regular file where a folder should be.
    std::ofstream(tmp.Path() / "file") << "x";
    // A path below a regular file cannot be made into a folder, so the cache finds out at the
    // start that it is off. Drawing must go on as before.
    PictureCache::UseFolder(tmp.Path() / "file" / "pictures");
    EXPECT_FALSE(PictureCache::Shared().On());
    EXPECT_EQ(Rasterise(svg, 150.0f), drawn);

    // A folder that goes away after the start: rasterised each time, said once.
    PictureCache::UseFolder(cacheFolder());
    ASSERT_TRUE(PictureCache::Shared().On());
    // The folder is removed after the cache was found usable, so the failure comes only when an
    // entry is to be kept.
    fs::remove_all(cacheFolder());
    LogCapture log;
    EXPECT_EQ(Rasterise(svg, 150.0f), drawn);
    // The height follows from the proportions: 60 times 176 over 90 is 117.3, rounded to 117. This
    // second failure must add no second message, and the cache must not bring the removed folder
    // back.
    EXPECT_EQ(Rasterise(svg, 176.0f).size(), 176u * 117u);
    EXPECT_EQ(log.Count("Picture cache: pictures cannot be kept in"), 1);
    EXPECT_FALSE(fs::exists(cacheFolder()));
}

TEST_F(PictureCacheTest, TheFolderStaysUnderItsCapLosingTheLeastRecentlyUsed) {
    const fs::path folder = tmp.Path() / "small";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    uint32_t seed = 1;
    // Pseudo-random pixels keep the entries large and make their size predictable. The same
    // surface is stored under each key, so one measured entry stands for all.
    for (int i = 0; i < 64 * 64; ++i) px[i] = seed = seed * 1664525u + 1013904223u;  // does not compress
    auto keyOf = [](int n) { return Sha256().AddNumber(uint64_t(n)).Finish(); };
    size_t entrySize = 0;
    {
        // A cache of its own measures the size of one entry, so the cap can be given in entries
        // and does not depend on the file format.
        PictureCache probe(tmp.Path() / "probe");
        probe.Store(keyOf(0), s);
        entrySize = fs::file_size(probe.EntryFile(keyOf(0)));
    }
    // The cap is four and a half entries: four fit, and the fifth forces one out.
    PictureCache cache(folder, entrySize * 4 + entrySize / 2);
    const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int n = 0; n < 4; ++n) {
        cache.Store(keyOf(n), s);
        // The file's time is what counts as its last use. Setting the times a minute apart, all in
        // the past hour, fixes the order without waiting and without ties between quick writes.
        fs::last_write_time(cache.EntryFile(keyOf(n)), start + std::chrono::minutes(n));
    }
    // Entry 0 used again most recently, so 1 and 2 are the oldest when the fifth comes.
    SDL_FreeSurface(cache.Find(keyOf(0)));
    // Five entries exceed the cap of four and a half, so the oldest, now entry 1, has to go.
    cache.Store(keyOf(4), s);
    uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(cache.Folder())) total += e.file_size();
    EXPECT_LE(total, entrySize * 4 + entrySize / 2);
    EXPECT_TRUE(fs::exists(cache.EntryFile(keyOf(0))));
    EXPECT_FALSE(fs::exists(cache.EntryFile(keyOf(1))));
    EXPECT_TRUE(fs::exists(cache.EntryFile(keyOf(4))));
    SDL_Surface* back = cache.Find(keyOf(4));
    ASSERT_TRUE(back);
    EXPECT_EQ(PixelsOf(back), PixelsOf(s));
    SDL_FreeSurface(back);
    SDL_FreeSurface(s);
}

// A cache pointed at a folder of the player's own (photos, notes, look-alike names, a link to another
// file) counts and evicts its own entries only: every other file is kept as it was.
TEST_F(PictureCacheTest, EvictionTouchesOnlyTheCachesOwnFiles) {
    const fs::path location = tmp.Path() / "photos";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    uint32_t seed = 7;
    for (int i = 0; i < 64 * 64; ++i) px[i] = seed = seed * 1664525u + 1013904223u;
    auto keyOf = [](int n) { return Sha256().AddNumber(uint64_t(n)).Finish(); };
    size_t entrySize = 0;
    {
        PictureCache probe(tmp.Path() / "probe");
        probe.Store(keyOf(0), s);
        entrySize = fs::file_size(probe.EntryFile(keyOf(0)));
    }
    // Room for three entries only. A single foreign file takes up two, so counting the ones in the
    // cache's folder would use up the cap at once.
    PictureCache cache(location, entrySize * 3);
    const std::string photo(entrySize * 2, 'p');
    // Has the length and extension of an entry, but in capital letters, while Sha256::Hex writes
    // small ones.
    const std::string lookAlike = std::string(64, 'A') + ".pic";
    const std::vector<fs::path> foreign = {
        location / "holiday-1.jpg",
        location / "holiday-2.jpg",
        location / (std::string(64, 'a') + ".pic"),  // beside the cache's folder, not in it
        cache.Folder() / "notes.txt",
        cache.Folder() / lookAlike,
        cache.Folder() / "x.pic",
        cache.Folder() / ".tmp-notes",
    };
    // Older than any entry, so these files would be the first to go if eviction took them for its
    // own.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const fs::path& f : foreign) {
        std::ofstream(f, std::ios::binary) << photo;
        fs::last_write_time(f, old);
    }
    const fs::path outside = tmp.Path() / "diary.txt";
    std::ofstream(outside) << "dear diary";
    // The link bears a fully valid entry name, from a key that is not stored below. Only its being
    // a link tells it apart, and neither it nor the file it points to may change.
    const fs::path link = cache.Folder() / (Sha256::Hex(keyOf(99)) + ".pic");
    fs::create_symlink(outside, link);

    // Eight entries against room for three, so eviction has to run several times among the foreign
    // files.
    for (int n = 0; n < 8; ++n) cache.Store(keyOf(n), s);
    EXPECT_FALSE(fs::exists(cache.EntryFile(keyOf(0)))) << "its own entries were evicted";
    EXPECT_TRUE(fs::exists(cache.EntryFile(keyOf(7))));
    for (const fs::path& f : foreign) {
        SCOPED_TRACE(f.filename().string());
        ASSERT_TRUE(fs::exists(f));
        EXPECT_EQ(fs::file_size(f), photo.size());
    }
    EXPECT_TRUE(fs::is_symlink(link));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "dear diary");
    SDL_FreeSurface(s);
}

TEST(PictureCacheFolder, FromTheEnvironment) {
    // The rows run from the strongest setting to none: the cache's own variable is taken as it
    // stands, then XDG_CACHE_HOME with the program's subfolder, then .cache under HOME. A relative
    // XDG_CACHE_HOME is passed over in favour of HOME.
    struct Case {
        const char* cacheDir;
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/c/own", "/x", "/h", "/c/own"},
        {"", "/x", "/h", "/x/slotfit"},
        {nullptr, "relative", "/h", "/h/.cache/slotfit"},
        {nullptr, nullptr, "/h", "/h/.cache/slotfit"},
        {nullptr, nullptr, nullptr, ""},
    };
    const char* names[] = {"SLOTFIT_CACHE_DIR", "XDG_CACHE_HOME", "HOME"};
    // The values are copied into strings because setenv and unsetenv may invalidate the pointers
    // that getenv returned. A missing variable is kept apart from an empty one, so it can be unset
    // again.
    std::vector<std::optional<std::string>> saved;
    for (const char* n : names)
        saved.push_back(std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt);
    for (const Case& c : cases) {
        const char* values[] = {c.cacheDir, c.xdg, c.home};
        for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(PictureCache::DefaultFolder(), fs::path(c.folder));
    }
    // Later tests in the same process see the same environment, so it must be put back. The checks
    // above are EXPECT and not ASSERT, so a failed row does not skip this step.
    for (int i = 0; i < 3; ++i)
        saved[size_t(i)] ? setenv(names[i], saved[size_t(i)]->c_str(), 1) : unsetenv(names[i]);
}

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Sha256::Hex(Sha256().Finish()),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::Hex(Sha256().Add("abc").Finish()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks, fed in uneven pieces.
    Sha256 pieces;
    const std::string text = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    // The text is 56 bytes long: with the padding byte and the 8-byte length it needs 65, one more
    // than a block holds. Pieces of 5 leave a last piece of 1, so the hash must gather partial
    // input between calls.
    for (size_t at = 0; at < text.size(); at += 5) pieces.Add(text.substr(at, 5));
    EXPECT_EQ(Sha256::Hex(pieces.Finish()),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
