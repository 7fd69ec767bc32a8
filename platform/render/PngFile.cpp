#include "platform/render/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace {

// An SDL stream that appends to a growing buffer, so the encoder never touches the file.
struct Buffer {
    std::vector<unsigned char> bytes;
    size_t at = 0;
};

Buffer& Of(SDL_RWops* rw) {
    return *static_cast<Buffer*>(rw->hidden.unknown.data1);
}

Sint64 SizeOf(SDL_RWops* rw) {
    return Sint64(Of(rw).bytes.size());
}

Sint64 SeekIn(SDL_RWops* rw, Sint64 offset, int whence) {
    Buffer& b = Of(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(b.at) : Sint64(b.bytes.size());
    const Sint64 to = base + offset;
    if (to < 0) return SDL_SetError("seek before the start");
    b.at = size_t(to);
    return to;
}

size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t WriteInto(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Buffer& b = Of(rw);
    const size_t n = size * count;
    if (b.at + n > b.bytes.size()) b.bytes.resize(b.at + n);
    std::memcpy(b.bytes.data() + b.at, data, n);
    b.at += n;
    return count;
}

int CloseKeep(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool PngFile::Write(SDL_Surface* surface, const std::string& file, std::string& error) {
    if (!surface) {
        error = "no picture";
        return false;
    }
    Buffer buffer;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->size = SizeOf;
    rw->seek = SeekIn;
    rw->read = ReadNothing;
    rw->write = WriteInto;
    rw->close = CloseKeep;
    rw->hidden.unknown.data1 = &buffer;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || buffer.bytes.empty()) {
        error = std::string("cannot encode: ") + IMG_GetError();
        return false;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    const size_t written = std::fwrite(buffer.bytes.data(), 1, buffer.bytes.size(), out);
    const int writeErrno = errno;
    bool ok = written == buffer.bytes.size();
    if (!ok) error = std::strerror(writeErrno);
    // Buffered bytes reach the file only here; a full disk often shows at flush or close, not at write.
    if (std::fflush(out) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    return ok;
}
