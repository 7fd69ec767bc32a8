// A preparation spread over frames sends new SVG pictures to the picture worker: the sprite puts them
// off until they are made, then takes exactly the pixels it would have made itself; a frame that must
// draw one waits for it, and a worker that stops first leaves the sprite to make it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/render/PictureCache.h"
#include "platform/render/RasterWorker.h"
#include "platform/render/Sprite.h"

namespace {

constexpr float kLongSide = 930.0f;
constexpr const char* kPicture = "Sprites/Test/shapes100.svg";

bool SamePixels(const Raster& a, const Raster& b) {
    if (!a.surface || !b.surface || a.surface->w != b.surface->w || a.surface->h != b.surface->h)
        return false;
    for (int y = 0; y < a.surface->h; ++y)
        if (std::memcmp(static_cast<const char*>(a.surface->pixels) + y * a.surface->pitch,
                        static_cast<const char*>(b.surface->pixels) + y * b.surface->pitch,
                        size_t(a.surface->w) * 4) != 0)
            return false;
    return true;
}

// No picture cache: each picture is made, in place or on the worker, never read back.
struct NoPictureCache {
    NoPictureCache() { PictureCache::UseFolder({}); }
    ~NoPictureCache() { PictureCache::UseFolder(PictureCache::DefaultFolder()); }
};

struct Spread {
    explicit Spread(RasterWorker* worker) {
        Sprite::SetRasterDeadline(Sprite::SteadySeconds() + 60.0, worker);
    }
    ~Spread() { Sprite::SetRasterDeadline(0.0); }
};

TEST(RasterWorkerTest, NewPicturesAreMadeOnTheWorkerAndMatchThoseMadeInPlace) {
    NoPictureCache noCache;
    const auto inPlace = Sprite::Open(kPicture);  // owns the reference pixels
    const Raster reference = inPlace->Pixels(kLongSide);
    ASSERT_NE(reference.surface, nullptr);

    // Taken back by the preparation once made.
    {
        RasterWorker worker;
        auto sprite = Sprite::Open(kPicture);
        Raster got;
        {
            Spread spread(&worker);
            const uint64_t putOff = Sprite::RastersPutOff();
            EXPECT_EQ(sprite->Pixels(kLongSide).surface, nullptr) << "put off, not made in place";
            EXPECT_EQ(Sprite::RastersPutOff(), putOff + 1);
            // Frame after frame, as a preparation asks again.
            for (int i = 0; i < 5000 && !got.surface; ++i) {
                got = sprite->Pixels(kLongSide);
                if (!got.surface) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_TRUE(SamePixels(got, reference));
    }
    // Taken by a frame that draws it, waiting for the worker.
    {
        RasterWorker worker;
        auto sprite = Sprite::Open(kPicture);
        {
            Spread spread(&worker);
            EXPECT_EQ(sprite->Pixels(kLongSide).surface, nullptr);
        }
        EXPECT_TRUE(SamePixels(sprite->Pixels(kLongSide), reference));
    }
    // The worker gone before the job ran: made in place when drawn.
    {
        auto sprite = Sprite::Open(kPicture);
        {
            auto worker = std::make_unique<RasterWorker>();
            Spread spread(worker.get());
            for (int i = 0; i < 8; ++i) sprite->Pixels(kLongSide + float(i) * 70.0f);
        }
        for (int i = 0; i < 8; ++i) EXPECT_NE(sprite->Pixels(kLongSide + float(i) * 70.0f).surface, nullptr);
        EXPECT_TRUE(sprite->Valid());
    }
}

}  // namespace
