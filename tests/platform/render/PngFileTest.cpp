// A screenshot that cannot be written whole is a failure, never "written".
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/frontend/Screenshot.h"
#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(PngFile, WritesAPictureThatReadsBack) {
    TempFolder tmp;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, 0xff336699);
    const std::string file = (tmp.Path() / "p.png").string();
    std::string error;
    EXPECT_TRUE(PngFile::Write(s, file, error)) << error;
    SDL_FreeSurface(s);
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_TRUE(back) << IMG_GetError();
    EXPECT_EQ(back->w, 8);
    EXPECT_EQ(back->h, 4);
    SDL_FreeSurface(back);
}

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
    EXPECT_FALSE(Screenshot::Save("/dev/full", 32, 32));
    EXPECT_TRUE(
        log.Contains("Screenshot \"/dev/full\" not written: No space left on device", LogLevel::Error));
}

}  // namespace
