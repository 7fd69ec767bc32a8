/*
 * Picks hardware or software drawing from two environment variables and, when both are empty, from
 * the extensions the X server reports. For gathers these inputs, and Decide ranks them without
 * touching the system, so the ranking can be tried on made-up inputs. With neither variable set, a
 * display that cannot be queried gets Accelerated.
 */
#include "platform/frontend/RendererChoice.h"

#include <dlfcn.h>

#include <cstdlib>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>  // last: it brings Xlib's macros

namespace {

std::string Env(const char* name) {
    // getenv gives null for an unset variable, which a std::string must not be built from; unset
    // and empty thus look alike.
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Asks the window's X connection for the extensions a GPU driver adds; libX11 is the copy SDL loaded.
RendererChoice::DirectRendering XDirectRendering([[maybe_unused]] SDL_Window* window) {
#ifndef SDL_VIDEO_DRIVER_X11
    return RendererChoice::DirectRendering::Unknown;  // no X display here (the browser's canvas)
#else
    SDL_SysWMinfo info;
    // SDL checks this version to know which struct layout the caller was built with, so it must be
    // filled in before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return RendererChoice::DirectRendering::Unknown;
    // RTLD_NOLOAD only finds a copy already in the process; the handle still counts as a
    // reference, which dlclose gives back.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return RendererChoice::DirectRendering::Unknown;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    RendererChoice::DirectRendering found = RendererChoice::DirectRendering::Unknown;
    if (query) {
        // Absent is claimed only once the server can be asked; without the function the answer
        // stays Unknown.
        found = RendererChoice::DirectRendering::Absent;
        for (const char* name : {"DRI3", "DRI2", "NV-GLX", "XFree86-DRI"}) {
            int opcode = 0, event = 0, error = 0;
            if (query(info.info.x11.display, name, &opcode, &event, &error)) {
                found = RendererChoice::DirectRendering::Present;
                break;
            }
        }
    }
    dlclose(x11);
    return found;
#endif
}

}  // namespace

RendererChoice::Choice RendererChoice::Decide(const Inputs& in) {
    if (in.requested == "software") return {Kind::Software, "SLOTFIT_RENDERER=software"};
    if (in.requested == "accelerated") return {Kind::Accelerated, "SLOTFIT_RENDERER=accelerated"};
    if (!in.glSoftware.empty() && in.glSoftware != "0" && in.glSoftware != "false")
        return {Kind::Software, "LIBGL_ALWAYS_SOFTWARE"};
    if (in.direct == DirectRendering::Absent) return {Kind::Software, "the display has no direct rendering"};
    return {Kind::Accelerated, in.direct == DirectRendering::Present ? "the display renders directly" : ""};
}

RendererChoice::Choice RendererChoice::For(SDL_Window* window) {
    Inputs in;
    in.requested = Env("SLOTFIT_RENDERER");
    in.glSoftware = Env("LIBGL_ALWAYS_SOFTWARE");
    // With SLOTFIT_RENDERER unset, LIBGL_ALWAYS_SOFTWARE=0 also skips the query, so the choice is
    // Accelerated with an empty reason.
    if (in.requested.empty() && in.glSoftware.empty()) in.direct = XDirectRendering(window);
    return Decide(in);
}
