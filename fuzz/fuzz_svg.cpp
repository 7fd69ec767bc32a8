// Picture files from arbitrary bytes: the SVG size reader on the text, and the content checker's
// picture check on the bytes as a file (an SVG, or a PNG when they start as one). Both answer with an
// error or a size, never a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/glm.hpp>

#include "fuzz/FuzzFolder.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteAssets.h"

namespace fs = std::filesystem;

namespace {

fs::path folder;

}  // namespace

// The system's SDL_image loses a small block in its SVG reader on some malformed attribute values (a
// leak of that library, not ours). Whole stacks on allocation let the suppression name it.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:IMG_LoadSizedSVG_RW\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    folder = FuzzFolder::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    glm::vec2 natural{0.0f};
    std::string error;
    if (SpriteAssets::SvgSize(bytes, natural, error)) {
        // A size that is read is one a picture can be made at.
        if (!(std::isfinite(natural.x) && std::isfinite(natural.y) && natural.x > 0 && natural.y > 0))
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    const bool png = size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
    const fs::path file = folder / (png ? "picture.png" : "picture.svg");
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    error.clear();
    if (!SpriteAssets::CheckFile(file.string(), error) && error.empty()) std::abort();
    return 0;
}
