#include "platform/render/Screen.h"

#include <algorithm>

#include "platform/log/Log.h"

Screen::Viewport Screen::viewport_{};

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Errorf("Screen size {}x{} refused", width, height);
        return;
    }
    width_ = width;
    height_ = height;
}

glm::vec2 Screen::WindowToScreen(const glm::vec2& p) {
    const Viewport& v = viewport_;
    if (v.width <= 0 || v.height <= 0) return p;
    return {(p.x - v.x) * float(width_) / v.width, (p.y - v.y) * float(height_) / v.height};
}

glm::vec2 Screen::ScreenToWindow(const glm::vec2& p) {
    const Viewport& v = viewport_;
    return {v.x + p.x * v.width / float(width_), v.y + p.y * v.height / float(height_)};
}

Screen::Viewport Screen::Fit(int outW, int outH) {
    Viewport v;
    if (outW <= 0 || outH <= 0) return v;
    const float scale = std::min(float(outW) / float(width_), float(outH) / float(height_));
    v.width = float(width_) * scale;
    v.height = float(height_) * scale;
    v.x = (float(outW) - v.width) * 0.5f;
    v.y = (float(outH) - v.height) * 0.5f;
    return v;
}
