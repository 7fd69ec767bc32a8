/*
 * Pairs the calls of two recorded frames by index and reduces their differences to two flags and
 * the largest box shift.
 */
#include "platform/render/FrameChange.h"

#include <algorithm>
#include <cstdlib>

FrameChange FrameChange::Between(const std::vector<DrawContext::Call>& before,
                                 const std::vector<DrawContext::Call>& after) {
    FrameChange c;
    if (before.size() != after.size()) {
        c.changed = true;
        c.sameCalls = false;
        return c;
    }
    for (size_t i = 0; i < before.size(); ++i) {
        const DrawContext::Call& a = before[i];
        const DrawContext::Call& b = after[i];
        if (a.hash == b.hash) continue;
        c.changed = true;
        // All four edges are compared, so a resize counts too: x staying at 10 while w grows from
        // 20 to 23 gives 3.
        const int shift = std::max({std::abs(a.box.x - b.box.x), std::abs(a.box.y - b.box.y),
                                    std::abs((a.box.x + a.box.w) - (b.box.x + b.box.w)),
                                    std::abs((a.box.y + a.box.h) - (b.box.y + b.box.h))});
        c.maxShift = std::max(c.maxShift, shift);
    }
    return c;
}
