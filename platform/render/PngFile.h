// Writing a surface as a PNG file, with every step checked: the picture is encoded in memory first,
// then written, flushed and closed, and any failure on the way (a full disk, a closed pipe, a folder
// that is not there) is reported rather than a partial file passed off as written.
#pragma once

#include <string>

struct SDL_Surface;

class PngFile {
  public:
    // False, with the reason in `error`, when the file could not be written whole. Without `alpha`
    // the picture is stored as RGB (a drawn frame is opaque; a quarter fewer bytes to compress).
    static bool Write(SDL_Surface* surface, const std::string& file, std::string& error, bool alpha = true);
};
