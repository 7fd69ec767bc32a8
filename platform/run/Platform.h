// What the platform the game was built for offers, as constants that code tests like any other value:
// the browser build has no threads of its own, no processes to start and a canvas for a display.
#pragma once

namespace Platform {

#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowser = true;
#else
inline constexpr bool kBrowser = false;
#endif
// Whether the game may start threads of its own (the browser build runs everything on its one thread).
inline constexpr bool kThreads = !kBrowser;

}  // namespace Platform
