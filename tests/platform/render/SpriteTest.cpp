#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <filesystem>
#include <fstream>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/content/Assets.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/EmojiStyle.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "tests/support/TempFolder.h"

namespace {

class SpriteTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string file = (std::filesystem::path(folder.Path()) / name).string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    TempFolder folder;
};

TEST_F(SpriteTest, NaturalSizeFromTheRootElement) {
    struct Case {
        const char* svg;
        glm::vec2 size;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"><rect width="9" height="9"/></svg>)",
         {120, 80}},
        {R"(<?xml version="1.0"?><!-- art --><svg viewBox="0 0 300 150"><circle r="4"/></svg>)", {300, 150}},
        {R"(<svg width="64px" viewBox="0 0 200 100"><circle r="4"/></svg>)", {64, 32}},
        {R"(<svg width="100%" height="100%" viewBox="0,0,40,20"><circle r="4"/></svg>)", {40, 20}},
        {R"(<svg width="3in" height="72pt"><circle r="4"/></svg>)", {288, 96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        glm::vec2 size;
        std::string error;
        ASSERT_TRUE(SpriteAssets::SvgSize(c.svg, size, error)) << error;
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    }
    const char* bad[] = {
        R"(<svg width="10" height="10"><rect width="9" heig)",  // cut off
        R"(<svg width="10" height="10"><g><rect/></svg>)",      // unbalanced
        R"(<html><svg width="10" height="10"/></html>)",        // another root
        R"(<svg><rect width="9" height="9"/></svg>)",           // no size at all
        "not an svg at all",
        R"(<svg height="10" viewBox="0 0 3e38 1e-38"><rect/></svg>)",  // a ratio beyond a float
        R"(<svg width="1e30" height="10"><rect/></svg>)",              // beyond any picture
        R"(<svg viewBox="0 0 100000 10"><rect/></svg>)",
    };
    for (const char* b : bad) {
        glm::vec2 size;
        std::string error;
        EXPECT_FALSE(SpriteAssets::SvgSize(b, size, error)) << b;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(SpriteTest, LoadsWithoutARendererAndRastersPerBucket) {
    auto s = Sprite::Open("Sprites/Test/sun.svg");
    ASSERT_TRUE(s && s->Valid());
    EXPECT_EQ(Sprite::Load("Sprites/Test/sun.svg"), Sprite::Load("Sprites/Test/sun.svg"));  // cached by path
    EXPECT_EQ(s->PixelSize(), glm::vec2(200, 200));
    EXPECT_EQ(s->WorldSize(), glm::vec2(2, 2));
    EXPECT_EQ(s->AssetPath(), "Sprites/Test/sun.svg");
    EXPECT_EQ(s->CachedBuckets(), 0u);  // nothing rasterised by loading

    const Raster a = s->Pixels(150.0f);
    ASSERT_TRUE(a.surface);
    EXPECT_EQ(a.surface->w, Sprite::Bucket(150.0f));
    EXPECT_EQ(s->Pixels(148.0f).serial, a.serial);  // the same bucket
    const Raster big = s->Pixels(400.0f);
    EXPECT_NE(big.serial, a.serial);
    EXPECT_EQ(s->CachedBuckets(), 3u)
        << "over twice its size: made at its own size first, to see it is not flat";
    // Shrinking a little keeps the finer pixels; half the size or less makes its own.
    EXPECT_EQ(s->Pixels(300.0f).serial, big.serial);
    EXPECT_EQ(s->Pixels(270.0f).serial, big.serial);
    EXPECT_NE(s->Pixels(250.0f).serial, big.serial);
    EXPECT_EQ(s->CachedBuckets(), 4u);

    // One flat colour: made once at its own size, whatever size it is drawn at.
    auto flat = Sprite::Open("Sprites/Test/flat.svg");
    const Raster screen = flat->Pixels(1920.0f);
    ASSERT_TRUE(screen.surface);
    EXPECT_EQ(screen.surface->w, 64);
    EXPECT_EQ(flat->Pixels(960.0f).serial, screen.serial);
    EXPECT_EQ(flat->CachedBuckets(), 1u);
    // A picture of more than one colour drawn large is rasterised large.
    EXPECT_EQ(s->Pixels(1000.0f).surface->w, Sprite::Bucket(1000.0f));

    struct Case {
        float in;
        int bucket;
    };
    for (const Case& c : {Case{0, 8}, Case{8, 8}, Case{9, 9}, Case{17, 18}, Case{100, 104}, Case{512, 512},
                          Case{513, 576}, Case{99999, 4096}})
        EXPECT_EQ(Sprite::Bucket(c.in), c.bucket) << c.in;
}

TEST_F(SpriteTest, EmojiAndPngSprites) {
    auto hat = Sprite::Load("emoji:1F3A9");
    ASSERT_TRUE(hat && hat->Valid());
    EXPECT_EQ(hat->PixelSize(), glm::vec2(136, 128));
    const Raster r = hat->Pixels(68.0f);
    ASSERT_TRUE(r.surface);
    EXPECT_EQ(r.surface->w, Sprite::Bucket(68.0f));  // the longer side at the bucket, the aspect kept
    EXPECT_EQ(r.surface->h, 68);

    // A PNG written here, loaded by its absolute path.
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(img, nullptr, SDL_MapRGBA(img->format, 10, 200, 30, 255));
    const std::string file = (std::filesystem::path(folder.Path()) / "green.png").string();
    ASSERT_EQ(IMG_SavePNG(img, file.c_str()), 0);
    SDL_FreeSurface(img);
    auto png = Sprite::Open(file);
    ASSERT_TRUE(png->Valid());
    EXPECT_EQ(png->PixelSize(), glm::vec2(30, 20));
    const Raster p = png->Pixels(30.0f);
    ASSERT_TRUE(p.surface);
    const uint32_t px = static_cast<uint32_t*>(p.surface->pixels)[0];
    EXPECT_EQ(px, 0xFF0AC81Eu);
    std::string error;
    EXPECT_TRUE(SpriteAssets::CheckFile(file, error)) << error;
}

// Emoji get the drawn scenes' look: a dark outline all round and a few flat tones for the shading.
TEST(EmojiStyleTest, OutlinesTheShapeAndFlattensItsShading) {
    // A disc whose red darkens from left to right, on a transparent square.
    constexpr int kSize = 80;
    SDL_Surface* glyph = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(float(x) + 0.5f - 40.0f, float(y) + 0.5f - 40.0f);
            const uint32_t a = d <= 30.0f ? 255u : 0u;
            const uint32_t red = uint32_t(255 - x * 2);
            static_cast<uint32_t*>(glyph->pixels)[y * (glyph->pitch / 4) + x] =
                a << 24 | red << 16 | 0x10 << 8 | 0x10;
        }
    EmojiStyle::Options options;
    SDL_Surface* out = EmojiStyle::Apply(glyph, options);
    SDL_FreeSurface(glyph);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->w, kSize * options.scale);
    ASSERT_EQ(out->h, kSize * options.scale);
    auto at = [&](int x, int y) { return static_cast<uint32_t*>(out->pixels)[y * (out->pitch / 4) + x]; };
    const int c = kSize * options.scale / 2;
    const uint32_t outline = 0xFF000000u | 0x5a3d2bu;
    // Inside: the disc's own colour; just past its (slightly shrunk) edge on each side: the outline;
    // far out: nothing.
    EXPECT_GT((at(c, c) >> 16) & 0xff, 0x60u);
    EXPECT_EQ(at(c, c) >> 24, 0xFFu);
    const float edge =
        30.0f * float(options.scale) *
        (float(kSize * options.scale) - 2.0f * (options.outline + 1.0f) * float(options.scale)) /
        float(kSize * options.scale);
    const int past = int(edge + options.outline * float(options.scale) * 0.5f);
    for (auto [x, y] :
         {std::pair{c + past, c}, std::pair{c - past, c}, std::pair{c, c + past}, std::pair{c, c - past}})
        EXPECT_EQ(at(x, y), outline) << x << ", " << y;
    EXPECT_EQ(at(2, 2) >> 24, 0u);
    // Across the disc the smooth gradient falls into a few tones.
    std::set<uint32_t> tones;
    for (int x = c - int(edge) + 4; x < c + int(edge) - 4; ++x) tones.insert(at(x, c) & 0xFFFFFFu);
    EXPECT_LE(int(tones.size()), options.tones + 2);  // and the blends where two tones meet
    EXPECT_GE(int(tones.size()), 2);
    SDL_FreeSurface(out);
}

TEST_F(SpriteTest, MissingOrBrokenPictureLogsOnceAndTheFrameStillDraws) {
    Engine engine;
    engine.GetScene().CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = glm::vec4(0, 0, 0, 1);
    const std::string brokenFile = Write("cut.svg", "<svg width=\"10\" height=\"10\"><rect width=\"9\" heig");
    Assets::ClearCache();  // a sprite known from an earlier test would not log again
    LogCapture log;
    // A sprite whose file exists but does not parse, one that is missing, and a good one.
    const char* json = R"({ "name": "Root", "children": [
        { "name": "Missing", "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Test/none.svg" } } ] },
        { "name": "Good", "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Test/tile_blue.svg" } } ] } ] })";
    int errors = -1;
    SceneObject* root = Template::Parse("Test/Sprites", json)->Instantiate(nullptr, &errors);
    EXPECT_EQ(errors, 0);  // the field names a picture; that it draws nothing is the sprite's own error
    SceneObject* cut = engine.GetScene().CreateObject("Cut", root);
    cut->AddComponent<SpriteRenderer>()->sprite = Sprite::Load(brokenFile);
    EXPECT_EQ(log.Count("Sprite \"Sprites/Test/none.svg\": file not found"), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
    EXPECT_FALSE(root->FindChild("Missing")->GetComponent<SpriteRenderer>()->sprite->Valid());

    Renderer2D renderer(540, 960);
    for (int i = 0; i < 3; ++i) {
        engine.RunFrames(1);
        renderer.DrawFrame();
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);  // not once a frame
    const glm::u8vec4 centre = renderer.PixelAtScreen({540, 960});
    EXPECT_EQ(centre, glm::u8vec4(0x3F, 0x7F, 0xD9, 255));  // the good sprite drew

    std::string error;
    EXPECT_FALSE(SpriteAssets::CheckFile(brokenFile, error));
    EXPECT_FALSE(SpriteAssets::CheckFile("Sprites/Test/none.svg", error));
    EXPECT_EQ(error, "file not found");
}

TEST_F(SpriteTest, CheckFileCatchesWhatWouldNotDrawAsAuthored) {
    std::string error;
    for (const char* f : {"Sprites/Test/sun.svg", "Sprites/Test/hill.svg", "Sprites/Test/tile_blue.svg"})
        EXPECT_TRUE(SpriteAssets::CheckFile(f, error)) << f << ": " << error;
    const std::string fractions = Write("fractions.svg", R"svg(<svg width="10" height="10">
        <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff"/></linearGradient></defs>
        <rect width="10" height="10" fill="url(#g)"/></svg>)svg");
    EXPECT_FALSE(SpriteAssets::CheckFile(fractions, error));
    EXPECT_NE(error.find("gradient \"g\""), std::string::npos) << error;
    const std::string userSpace = Write("user.svg", R"svg(<svg width="10" height="10">
        <defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="10"><stop offset="0" stop-color="#fff"/></linearGradient></defs>
        <rect width="10" height="10" fill="url(#g)"/></svg>)svg");
    EXPECT_TRUE(SpriteAssets::CheckFile(userSpace, error)) << error;
    const std::string empty = Write("empty.svg", R"(<svg width="10" height="10"><g/></svg>)");
    EXPECT_FALSE(SpriteAssets::CheckFile(empty, error));
    const std::string notPng = Write("fake.png", "hello, not a png at all........");
    EXPECT_FALSE(SpriteAssets::CheckFile(notPng, error));
}

}  // namespace
