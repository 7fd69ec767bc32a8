// How one recorded frame differs from the one before: whether anything changed, whether the same
// calls are drawn in the same order, and how far the boxes of the calls that changed moved, in whole
// target pixels. The window's frame pacing reads it to tell a slow drift (a gentle pulse, moving less
// than a pixel a frame) from real motion.
#pragma once

#include <vector>

#include "platform/render/DrawContext.h"

struct FrameChange {
    bool changed = false;
    // The same number of calls (in order), so each call can be compared with its counterpart.
    bool sameCalls = true;
    // The largest shift of any edge of a changed call's box (0 when a call changed in place).
    int maxShift = 0;

    // Whether the change is at most a pixel's drift of calls that were already there.
    bool Small() const { return !changed || (sameCalls && maxShift <= 1); }

    static FrameChange Between(const std::vector<DrawContext::Call>& before,
                               const std::vector<DrawContext::Call>& after);
};
