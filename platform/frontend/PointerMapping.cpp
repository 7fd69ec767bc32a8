/*
 * Turns window points into design pixels by finding the letter-boxed frame in window units, then
 * measuring the point from its corner and scaling.
 */
#include "platform/frontend/PointerMapping.h"

Screen::Viewport PointerMapping::Viewport(glm::ivec2 window, glm::ivec2 drawable) {
    if (window.x <= 0 || window.y <= 0) return Screen::Viewport{};
    if (drawable.x <= 0 || drawable.y <= 0) drawable = window;
    // The renderer letter-boxes in drawable pixels; bring that rectangle back to window coordinates.
    Screen::Viewport v = Screen::Fit(drawable.x, drawable.y);
    // A window 540 wide with a 1080 drawable gives kx 0.5, so drawable x 200 becomes window x 100.
    const float kx = float(window.x) / float(drawable.x);
    const float ky = float(window.y) / float(drawable.y);
    v.x *= kx;
    v.width *= kx;
    v.y *= ky;
    v.height *= ky;
    return v;
}

glm::vec2 PointerMapping::ToDesign(glm::vec2 p, glm::ivec2 window, glm::ivec2 drawable) {
    const Screen::Viewport v = Viewport(window, drawable);
    // A frame with no area leaves the point as it is, which avoids a division by zero.
    if (v.width <= 0 || v.height <= 0) return p;
    return {(p.x - v.x) * float(Screen::Width()) / v.width, (p.y - v.y) * float(Screen::Height()) / v.height};
}
