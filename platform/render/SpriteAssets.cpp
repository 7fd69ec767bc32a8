/*
 * Decides whether a picture file is usable and finds its natural size. SvgSize runs WellFormed
 * over the whole text before it reads the root tag through FindTag, Attribute and Length, while
 * PngSize looks at the first 24 bytes alone. CheckFile is the full test: it finds the file and
 * takes the size, then decodes a PNG, or puts an SVG through the gradient rule and SvgGuard and
 * draws it small to see whether a pixel is covered. A check stops at its first problem and leaves
 * the reason in `error`. Nothing is remembered between calls.
 */
#include "platform/render/SpriteAssets.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include <unistd.h>
#include <cerrno>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/content/FileRead.h"
#include "platform/content/Resources.h"
#include "platform/render/SvgGuard.h"

namespace fs = std::filesystem;

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of attribute `name` inside one tag's text; empty when absent.
bool Attribute(const std::string& tag, const std::string& name, std::string& value) {
    // On false `value` keeps what it held, so callers test the result first or pass in a fresh
    // string.
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string::npos) {
        // The name must follow white space, or looking for "width" would stop at the tail of
        // "stroke-width"; the '=' test below likewise rejects a longer name that merely begins
        // with this one.
        const bool startsWord = pos > 0 && IsSpace(tag[pos - 1]);
        size_t p = pos + name.size();
        while (p < tag.size() && IsSpace(tag[p])) ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && IsSpace(tag[p])) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char quote = tag[p];
                const size_t end = tag.find(quote, p + 1);
                if (end == std::string::npos) return false;
                value = tag.substr(p + 1, end - p - 1);
                return true;
            }
        }
        pos += name.size();
    }
    return false;
}

// A length in pixels at 96 dpi; false for percentages and text that is no number.
bool Length(const std::string& text, float& out) {
    const char* s = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    if (end == s) return false;
    // What strtod left over is the unit: "72pt" gives 72 and "pt", so 72 * 96 / 72 = 96 pixels.
    // "50%" leaves "%", which matches no unit and fails.
    std::string unit(end);
    while (!unit.empty() && IsSpace(unit.back())) unit.pop_back();
    double scale = 1.0;
    if (unit.empty() || unit == "px")
        scale = 1.0;
    else if (unit == "pt")
        scale = 96.0 / 72.0;
    else if (unit == "pc")
        scale = 16.0;
    else if (unit == "mm")
        scale = 96.0 / 25.4;
    else if (unit == "cm")
        scale = 96.0 / 2.54;
    else if (unit == "in")
        scale = 96.0;
    else
        return false;
    out = float(v * scale);
    // Tested after the narrowing to float, so "inf", "nan" and a double too large for a float are
    // all refused. `out` has been written by then, and means something only on true.
    return std::isfinite(out);
}

// The text of the first element named `name` ("<svg ...>"), from `from`.
size_t FindTag(const std::string& text, const std::string& name, size_t from, std::string& tag) {
    size_t pos = from;
    while ((pos = text.find("<" + name, pos)) != std::string::npos) {
        // The character after the name must end it, so a search for "svg" passes over an element
        // whose name only starts that way. The index returned is that of the closing '>', from
        // which a caller can search on for the next tag.
        const size_t after = pos + 1 + name.size();
        if (after < text.size() && (IsSpace(text[after]) || text[after] == '>' || text[after] == '/')) {
            const size_t end = text.find('>', after);
            if (end == std::string::npos) return std::string::npos;
            tag = text.substr(pos, end - pos + 1);
            return end;
        }
        pos = after;
    }
    return std::string::npos;
}

// Gradients in the default bounding-box units must be written in percent: the SVG reader draws bare
// fractions as one flat colour.
bool CheckGradients(const std::string& text, std::string& error) {
    for (const char* kind : {"linearGradient", "radialGradient"}) {
        std::string tag;
        size_t pos = 0;
        while ((pos = FindTag(text, kind, pos, tag)) != std::string::npos) {
            std::string units;
            // In userSpaceOnUse the coordinates are plain lengths, so bare numbers are right there
            // and the tag is skipped.
            if (Attribute(tag, "gradientUnits", units) && units == "userSpaceOnUse") continue;
            for (const char* a : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                std::string v;
                // x2="100%" passes and x2="1" is refused; an attribute that is left out is no
                // error. Only the first offender is reported, with the gradient's id, or an empty
                // one if it has none.
                if (Attribute(tag, a, v) && v.find('%') == std::string::npos) {
                    std::string id;
                    Attribute(tag, "id", id);
                    error = "gradient \"" + id + "\" has " + a + "=\"" + v +
                            "\" in bare fractions; use percent or gradientUnits=\"userSpaceOnUse\"";
                    return false;
                }
            }
        }
    }
    return true;
}

// Tags balance and nothing is cut off: enough to tell a truncated or mangled file from an SVG.
bool WellFormed(const std::string& text, std::string& error) {
    // Names of the elements still open, innermost last. For "<svg><g/></svg>" it holds svg, is
    // left alone by the self-closing g, and is empty again after the closing tag.
    std::vector<std::string> open;
    bool sawRoot = false;
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string::npos) {
        // Comments and CDATA are jumped over whole, before the tag scan, because they may hold
        // '<', '>' and quotes that are not markup.
        if (text.compare(pos, 4, "<!--") == 0) {
            const size_t end = text.find("-->", pos + 4);
            if (end == std::string::npos) return error = "a comment is not closed", false;
            pos = end + 3;
            continue;
        }
        if (text.compare(pos, 9, "<![CDATA[") == 0) {
            const size_t end = text.find("]]>", pos + 9);
            if (end == std::string::npos) return error = "a CDATA section is not closed", false;
            pos = end + 3;
            continue;
        }
        // A '>' inside a quoted attribute does not end the tag.
        size_t end = pos + 1;
        char quote = 0;
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            } else if (c == '<') {
                // A '<' outside quotes means the tag before it lost its '>'; without this test the
                // two would be read as one.
                return error = "a tag is not closed", false;
            }
        }
        if (end >= text.size()) return error = "the file ends inside a tag", false;
        const std::string tag = text.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        if (tag.empty()) return error = "an empty tag", false;
        // Declarations and processing instructions have no closing tag, so they never go on the
        // stack.
        if (tag[0] == '?' || tag[0] == '!') continue;
        size_t n = tag[0] == '/' ? 1 : 0;
        size_t stop = n;
        while (stop < tag.size() && !IsSpace(tag[stop]) && tag[stop] != '/') ++stop;
        const std::string name = tag.substr(n, stop - n);
        if (name.empty()) return error = "a tag without a name", false;
        if (tag[0] == '/') {
            if (open.empty() || open.back() != name)
                return error = "</" + name + "> closes nothing open", false;
            open.pop_back();
        } else {
            if (open.empty()) {
                // With nothing open, a new element is either the root or a second one beside it,
                // and a document has one root.
                if (sawRoot) return error = "content after the root element", false;
                if (name != "svg") return error = "the root element is <" + name + ">, not <svg>", false;
                sawRoot = true;
            }
            if (tag.back() != '/') open.push_back(name);
        }
    }
    if (!sawRoot) return error = "no <svg> element", false;
    if (!open.empty()) return error = "<" + open.back() + "> is never closed", false;
    return true;
}

}  // namespace

bool SpriteAssets::SvgSize(const std::string& text, glm::vec2& size, std::string& error) {
    // Must come first: the FindTag search below does no balancing of its own and would find a root
    // tag in a file cut off further on.
    if (!WellFormed(text, error)) return false;
    std::string tag;
    if (FindTag(text, "svg", 0, tag) == std::string::npos) {
        error = "no <svg> element";
        return false;
    }
    float w = 0, h = 0;
    std::string v;
    // A length that is missing, in percent, or not above zero counts as not given, which leaves
    // the viewBox to supply that side.
    const bool hasW = Attribute(tag, "width", v) && Length(v, w) && w > 0;
    const bool hasH = Attribute(tag, "height", v) && Length(v, h) && h > 0;
    float vb[4] = {0, 0, 0, 0};
    bool hasViewBox = false;
    if (Attribute(tag, "viewBox", v)) {
        // Stream extraction would stop at a comma, so "0,0,200,100" is turned into "0 0 200 100".
        // With that viewBox and width="50" alone, the size becomes 50 x 50 * 100 / 200 = 50 x 25.
        for (char& c : v)
            if (c == ',') c = ' ';
        std::istringstream in(v);
        hasViewBox = bool(in >> vb[0] >> vb[1] >> vb[2] >> vb[3]) && vb[2] > 0 && vb[3] > 0;
    }
    if (hasW && hasH) {
        size = {w, h};
    } else if (hasViewBox) {
        // One given length keeps the viewBox's aspect.
        if (hasW)
            size = {w, w * vb[3] / vb[2]};
        else if (hasH)
            size = {h * vb[2] / vb[3], h};
        else
            size = {vb[2], vb[3]};
    } else {
        error = "the <svg> element has neither width and height nor a viewBox";
        return false;
    }
    // Ratios of extreme viewBox numbers overflow; pixel counts are made from this size.
    if (!(size.x > 0 && size.y > 0 && size.x <= kMaxSide && size.y <= kMaxSide)) {
        error = "the <svg> size (" + std::to_string(size.x) + " x " + std::to_string(size.y) +
                ") is out of range (above 0, at most " + std::to_string(int(kMaxSide)) + " pixels a side)";
        return false;
    }
    return true;
}

bool SpriteAssets::PngSize(const std::string& file, glm::vec2& size, std::string& error) {
    FileRead::Failure why;
    const int fd = FileRead::OpenRegular(file, why);
    if (fd < 0) {
        error = FileRead::Describe(why, 0, errno);
        return false;
    }
    // The 24 bytes are the 8-byte signature, the first chunk's 4-byte length, its type IHDR, then
    // width and height of 4 bytes each. A failed read is reported the same way as a short one.
    unsigned char head[24] = {};
    const bool full = ::read(fd, head, sizeof head) == ssize_t(sizeof head);
    ::close(fd);
    if (!full) {
        error = "too short for a PNG";
        return false;
    }
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        error = "not a PNG file";
        return false;
    }
    // PNG numbers are big-endian: 00 00 01 00 is 256. Each byte is widened to unsigned before the
    // shift, since shifting a byte of 0x80 or more by 24 would not fit an int.
    auto be32 = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    // The limit equals kMaxSide, and sizes this small convert to float exactly.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        error = "a PNG of unusable size";
        return false;
    }
    size = {float(w), float(h)};
    return true;
}

const char* SpriteAssets::EmojiFontFile() {
    return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
}

bool SpriteAssets::ParseEmoji(const std::string& path, uint32_t& codepoint) {
    static const std::string prefix = "emoji:";
    if (path.rfind(prefix, 0) != 0) return false;
    const std::string hex = path.substr(prefix.size());
    if (hex.empty() || hex.size() > 6) return false;
    // strtoul would also take leading space, a sign or "0x", so every character is checked
    // beforehand. Six digits at most cannot overflow; "110000" does parse, but lies past the last
    // Unicode code point 10FFFF and gives false.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    codepoint = uint32_t(std::strtoul(hex.c_str(), nullptr, 16));
    return codepoint > 0 && codepoint <= 0x10FFFF;
}

bool SpriteAssets::CheckFile(const std::string& fileIn, std::string& error) {
    std::string file = fileIn;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and its own
    // failure is reported. Only a relative path with nothing at it is tried again under the
    // resource root.
    if (!fs::exists(fs::symlink_status(file, ec)) && fs::path(file).is_relative())
        file = (fs::path(Resources::Root()) / fileIn).string();
    FileRead::Failure why;
    const int fd = FileRead::OpenRegular(file, why);
    if (fd < 0) {
        error = why == FileRead::Failure::NotFound ? "file not found" : FileRead::Describe(why, 0, errno);
        return false;
    }
    ::close(fd);
    // Compared exactly, so ".PNG" is not taken for ".png".
    const std::string ext = fs::path(file).extension().string();
    if (ext == ".png") {
        glm::vec2 size;
        if (!PngSize(file, size, error)) return false;
        // The header says nothing about the data after it, so the whole picture is decoded once
        // and thrown away.
        SDL_Surface* s = IMG_Load(file.c_str());
        if (!s) {
            error = std::string("unreadable PNG: ") + IMG_GetError();
            return false;
        }
        SDL_FreeSurface(s);
        return true;
    }
    if (ext != ".svg") {
        error = "not an .svg or .png file";
        return false;
    }
    std::string text;
    if (!FileRead::ReadAll(file, FileRead::kSvgBytes, text, error)) return false;
    glm::vec2 size;
    // Besides checking the text this gives sides above zero, which the division below depends on.
    if (!SvgSize(text, size, error)) return false;
    if (!CheckGradients(text, error)) return false;
    if (!SvgGuard::Check(text, error)) return false;
    // Rasterise small and look for any covered pixel: a file the reader cannot make sense of draws nothing.
    const float k = 64.0f / std::max(size.x, size.y);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    // The longer side becomes 64 pixels: 256 x 128 gives k = 0.25 and 64 x 32. For 1024 x 8, k =
    // 0.0625 makes the height 0.5, cut to 0, and max lifts it to 1 so that the surface has a row.
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(1, int(size.x * k)), std::max(1, int(size.y * k)));
    SDL_RWclose(rw);
    if (!s) {
        error = std::string("cannot be rasterised: ") + IMG_GetError();
        return false;
    }
    bool covered = false;
    // ARGB8888 puts alpha in the top 8 bits, which the scan relies on. If the conversion fails,
    // `covered` stays false and the file is refused.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (argb) {
        for (int y = 0; y < argb->h && !covered; ++y) {
            // Rows are stepped by pitch in bytes, as a surface row may be padded beyond its
            // pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                y * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                if (row[x] >> 24) {
                    covered = true;
                    break;
                }
        }
        SDL_FreeSurface(argb);
    }
    if (!covered) {
        error = "draws nothing (no shape the SVG reader understands)";
        return false;
    }
    return true;
}
