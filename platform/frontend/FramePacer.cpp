/*
 * Watches frames in batches of one second's worth and halves the rate after a quiet batch, until a
 * big change or Wake ends the calm.
 */
#include "platform/frontend/FramePacer.h"

#include <algorithm>

void FramePacer::Note(const FrameChange& change, int rate) {
    if (calm_) {
        if (!change.Small()) Wake();
        return;
    }
    ++frames_;
    if (change.changed) ++changed_;
    if (!change.Small()) moved_ = true;
    if (frames_ < std::max(1, rate)) return;
    // At rate 60, 30 changed frames still count as calm and 31 do not.
    calm_ = !moved_ && changed_ * 2 <= frames_;
    frames_ = changed_ = 0;
    moved_ = false;
}

void FramePacer::Wake() {
    calm_ = false;
    frames_ = changed_ = 0;
    moved_ = false;
}

double FramePacer::Interval(int rate) const {
    const double full = 1.0 / std::max(1, rate);
    return calm_ ? 2.0 * full : full;
}
