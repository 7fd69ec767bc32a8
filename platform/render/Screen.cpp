/*
 * Converts points between window pixels and the frame's screen units through the stored viewport,
 * and computes a centred, letter-boxed placement for an output size.
 */
#include "platform/render/Screen.h"

#include <algorithm>

#include "platform/log/Log.h"

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Errorf("Screen size {}x{} refused", width, height);
        return;
    }
    State().width = width;
    State().height = height;
}

glm::vec2 Screen::WindowToScreen(const glm::vec2& p) {
    const Viewport& v = State().viewport;
    // A viewport without area would mean dividing by zero, so the point comes back unconverted.
    if (v.width <= 0 || v.height <= 0) return p;
    return {(p.x - v.x) * float(Width()) / v.width, (p.y - v.y) * float(Height()) / v.height};
}

glm::vec2 Screen::ScreenToWindow(const glm::vec2& p) {
    const Viewport& v = State().viewport;
    return {v.x + p.x * v.width / float(Width()), v.y + p.y * v.height / float(Height())};
}

Screen::Viewport Screen::Fit(int outW, int outH) {
    Viewport v;
    if (outW <= 0 || outH <= 0) return v;
    // The tighter axis decides: a 1080 x 1920 frame in a 1080 x 960 output gets min(1, 0.5) = 0.5,
    // so 540 x 960 at x = 270.
    const float scale = std::min(float(outW) / float(Width()), float(outH) / float(Height()));
    v.width = float(Width()) * scale;
    v.height = float(Height()) * scale;
    v.x = (float(outW) - v.width) * 0.5f;
    v.y = (float(outH) - v.height) * 0.5f;
    return v;
}
