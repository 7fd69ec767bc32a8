// A screenshot that cannot be written whole is a failure, never "written".
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/frontend/Screenshot.h"
#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(PngFile, WritesAPictureThatReadsBackPixelForPixel) {
    TempFolder tmp;
    // Every channel of every pixel different, and a row length that is no multiple of 4 or 8.
    struct Case {
        // The 24-bit case has rows of 13 times 3, or 39 bytes, and the last case is the smallest
        // possible picture.
        Uint32 format;
        int w, h;
    } cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, 37, 11}, {SDL_PIXELFORMAT_RGB24, 13, 5}, {SDL_PIXELFORMAT_ABGR8888, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
        SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(argb);
        auto* px = static_cast<Uint32*>(argb->pixels);
        // The multiplier is odd, so different indices give different 32-bit values, alpha
        // included.
        for (int i = 0; i < c.w * c.h; ++i) px[i] = Uint32(i) * 2654435761u;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(argb, c.format, 0);
        ASSERT_TRUE(s);
        const std::string file = (tmp.Path() / "p.png").string();
        std::string error;
        EXPECT_TRUE(PngFile::Write(s, file, error)) << error;
        SDL_Surface* read = IMG_Load(file.c_str());
        ASSERT_TRUE(read) << IMG_GetError();
        SDL_Surface* back = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
        // The expected pixels come from the surface that was written, not from the first one,
        // because the 24-bit format has already lost the alpha.
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_EQ(back->w, c.w);
        ASSERT_EQ(back->h, c.h);
        int differing = 0;
        // Compares row by row and only over the width, since the two surfaces may differ in pitch
        // and their padding has no meaning. The sum is the number of rows that differ.
        for (int y = 0; y < c.h; ++y)
            differing +=
                std::memcmp(static_cast<char*>(back->pixels) + y * back->pitch,
                            static_cast<char*>(expected->pixels) + y * expected->pitch, size_t(c.w) * 4) != 0;
        EXPECT_EQ(differing, 0);
        for (SDL_Surface* f : {argb, s, read, back, expected}) SDL_FreeSurface(f);
    }
}

// The device /dev/full on Linux opens normally and refuses the data with "No space left on
// device", so the failure appears only while writing or closing. The other two cases fail when the
// file is opened. In each of them the system's own reason must reach the caller through the error
// string.
TEST(PngFile, FailsOnAFullDiskAMissingFolderOrAFolder) {
    TempFolder tmp;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    struct Case {
        std::string file;
        const char* error;
    } cases[] = {
        {"/dev/full", "No space left on device"},
        {(tmp.Path() / "missing" / "p.png").string(), "No such file or directory"},
        {tmp.Path().string(), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_FALSE(PngFile::Write(s, c.file, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    SDL_FreeSurface(s);
}

TEST(PngFile, TheScreenshotSaysWhenItWasNotWritten) {
    LogCapture log;
    // The failure has to come through twice: as false for the caller, and as an error in the log
    // that names the file and the reason.
    EXPECT_FALSE(Screenshot::Save("/dev/full", 32, 32));
    EXPECT_TRUE(
        log.Contains("Screenshot \"/dev/full\" not written: No space left on device", LogLevel::Error));
}

}  // namespace
