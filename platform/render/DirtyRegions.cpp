/*
 * Finds the rectangles of a frame to redraw by comparing the recorded draw calls of two frames.
 * Between pairs calls by hash and collects the boxes of those left over, Tiles widens these to
 * runs of marked grid tiles, and Joined stacks equal runs into taller rectangles. Joined depends
 * on the row-by-row order in which Tiles emits its runs.
 */
#include "platform/render/DirtyRegions.h"

#include <algorithm>
#include <cstdint>

std::vector<SDL_Rect> DirtyRegions::Tiles(const std::vector<SDL_Rect>& boxes) {
    int columns = 0, rows = 0;
    for (const SDL_Rect& b : boxes) {
        if (b.w <= 0 || b.h <= 0) continue;
        // Rounds up, so the grid holds a partly covered last tile: a right edge at 33 needs (33 +
        // 15) / 16 = 3 columns.
        columns = std::max(columns, (b.x + b.w + kTile - 1) / kTile);
        rows = std::max(rows, (b.y + b.h + kTile - 1) / kTile);
    }
    std::vector<SDL_Rect> out;
    if (columns <= 0 || rows <= 0) return out;
    std::vector<uint8_t> marked(size_t(columns) * size_t(rows), 0);
    for (const SDL_Rect& b : boxes) {
        if (b.w <= 0 || b.h <= 0 || b.x + b.w <= 0 || b.y + b.h <= 0) continue;
        // The last tile is the one holding the last pixel, hence the - 1: x 10 and width 22 end at
        // pixel 31, giving tiles 0 to 1. Without it a box ending on a tile border would mark one
        // tile too many and could write past its row.
        const int x0 = std::max(0, b.x) / kTile, x1 = (b.x + b.w - 1) / kTile;
        const int y0 = std::max(0, b.y) / kTile, y1 = (b.y + b.h - 1) / kTile;
        for (int y = y0; y <= y1; ++y)
            std::fill_n(marked.begin() + std::ptrdiff_t(size_t(y) * size_t(columns) + size_t(x0)),
                        x1 - x0 + 1, uint8_t(1));
    }
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = marked.data() + size_t(y) * size_t(columns);
        for (int x = 0; x < columns;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < columns && row[x]) ++x;
            out.push_back({start * kTile, y * kTile, (x - start) * kTile, kTile});
        }
    }
    return out;
}

std::vector<SDL_Rect> DirtyRegions::Joined(const std::vector<SDL_Rect>& regions) {
    std::vector<SDL_Rect> out;
    // Regions come row by row; a run continues one that reached down to this row with the same span.
    std::vector<size_t> above, here;
    // Runs from Tiles have no negative y, so the first region always opens a row.
    int currentY = -1;
    for (const SDL_Rect& r : regions) {
        if (r.y != currentY) {
            above.swap(here);
            here.clear();
            currentY = r.y;
        }
        size_t at = out.size();
        // `above` holds indices into `out` of the rectangles touched by the previous row. The test
        // on the bottom edge is still needed, since empty rows may lie between that row and this
        // one.
        for (size_t i : above)
            if (out[i].x == r.x && out[i].w == r.w && out[i].y + out[i].h == r.y) at = i;
        if (at == out.size())
            out.push_back(r);
        else
            out[at].h += r.h;
        here.push_back(at);
    }
    // Ordered by top edge, as the drawing's lookup expects.
    std::stable_sort(out.begin(), out.end(), [](const SDL_Rect& x, const SDL_Rect& y) { return x.y < y.y; });
    return out;
}

std::optional<std::vector<SDL_Rect>> DirtyRegions::Between(std::vector<DrawContext::Call> a,
                                                           std::vector<DrawContext::Call> b) {
    auto byHash = [](const DrawContext::Call& x, const DrawContext::Call& y) { return x.hash < y.hash; };
    std::sort(a.begin(), a.end(), byHash);
    std::sort(b.begin(), b.end(), byHash);
    std::vector<SDL_Rect> boxes;
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        // Merges the two sorted lists. Equal hashes cancel one for one, so a call made twice
        // before and once after still leaves one box to redraw.
        if (j == b.size() || (i < a.size() && a[i].hash < b[j].hash)) {
            boxes.push_back(a[i++].box);
        } else if (i == a.size() || b[j].hash < a[i].hash) {
            boxes.push_back(b[j++].box);
        } else {
            ++i;
            ++j;
        }
    }
    std::vector<SDL_Rect> regions = Joined(Tiles(boxes));
    if (regions.empty()) return std::nullopt;
    return regions;
}
