/*
 * Encodes a surface as a PNG in memory, then writes the finished bytes to a file in one go.
 * Write() brings the pixels to BGRA32 and locks them, and Encode() drives libpng, whose callbacks
 * collect output and error text in one Encoding. That object belongs to Write(), outside the reach
 * of libpng's longjmp, so it is destroyed normally after a failure. The target file is opened only
 * once encoding has succeeded.
 */
#include "platform/render/PngFile.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include <SDL2/SDL.h>
#include <png.h>
#include <zlib.h>

namespace {

struct Encoding {
    std::vector<unsigned char> bytes;
    char error[256] = {};
};

// An exception must not travel through libpng's C frames, so it is caught here. png_error() jumps
// away and does not return, so it is called after the handler has ended.
void Append(png_structp png, png_bytep data, size_t size) {
    auto* out = static_cast<Encoding*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->bytes.insert(out->bytes.end(), data, data + size);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) png_error(png, "out of memory");
}

// Passing null instead would select libpng's own flush, which takes the io pointer for a FILE*.
void FlushNothing(png_structp) {}

// libpng requires that an error handler does not return. The message is copied first because
// Encode() reports only false.
void OnError(png_structp png, png_const_charp message) {
    auto* out = static_cast<Encoding*>(png_get_error_ptr(png));
    std::snprintf(out->error, sizeof out->error, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Rows of a BGRA32 surface as 8-bit RGBA. Screens are large flat areas and smooth gradients: the
// fastest deflate level with no row filter compresses them about as well as the slow default at a
// fraction of the time. Nothing here has a destructor, because libpng reports errors by longjmp.
bool Encode(SDL_Surface* bgra, bool alpha, Encoding& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, OnError, OnWarning);
    if (!png) {
        std::snprintf(out.error, sizeof out.error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(out.error, sizeof out.error, "out of memory");
        return false;
    }
    // An error in any later libpng call comes back here with a nonzero value. png and info are not
    // changed after this point, so they still hold their values for the clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, Append, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(bgra->w), png_uint_32(bgra->h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // 128 KiB at a time, so Append() is called less often with larger pieces.
    png_set_compression_buffer_size(png, 1 << 17);
    png_write_info(png, info);
    // The rows hold blue first while PNG stores red first, so libpng swaps them as it writes.
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows' fourth byte is left out
    auto* row = static_cast<png_bytep>(bgra->pixels);
    for (int y = 0; y < bgra->h; ++y, row += bgra->pitch) png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngFile::Write(SDL_Surface* surface, const std::string& file, std::string& error, bool alpha) {
    if (!surface) {
        error = "no picture";
        return false;
    }
    SDL_Surface* bgra = surface;
    if (surface->format->format != SDL_PIXELFORMAT_BGRA32) {
        bgra = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_BGRA32, 0);
        if (!bgra) {
            error = std::string("cannot encode: ") + SDL_GetError();
            return false;
        }
    }
    Encoding encoding;
    // A first guess that spares regrowth: 1920 x 1080 reserves 129600 + 4096 bytes. Larger output
    // still grows the vector.
    encoding.bytes.reserve(size_t(bgra->w) * size_t(bgra->h) / 16 + 4096);
    bool encoded = SDL_LockSurface(bgra) == 0;
    if (!encoded) {
        std::snprintf(encoding.error, sizeof encoding.error, "%s", SDL_GetError());
    } else {
        encoded = Encode(bgra, alpha, encoding);
        SDL_UnlockSurface(bgra);
    }
    // Frees only the converted copy; the caller's surface stays the caller's.
    if (bgra != surface) SDL_FreeSurface(bgra);
    if (!encoded || encoding.bytes.empty()) {
        error = std::string("cannot encode: ") + encoding.error;
        return false;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    const size_t written = std::fwrite(encoding.bytes.data(), 1, encoding.bytes.size(), out);
    const int writeErrno = errno;
    bool ok = written == encoding.bytes.size();
    if (!ok) error = std::strerror(writeErrno);
    // Buffered bytes reach the file only here; a full disk often shows at flush or close, not at write.
    if (std::fflush(out) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    // Closes the file after a failure too, but `ok` keeps the first error from being overwritten.
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    return ok;
}
