/*
 * Answers from the first source that applies: a forced answer kept in the current run's state,
 * then the browser's flag on the web, then a walk over the system's network interfaces.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/run/RunState.h"

namespace {

struct ForcedReachability {
    std::optional<bool> value;
};

std::optional<bool>& Forced() {
    return CurrentRun<ForcedReachability>().value;
}

}  // namespace

bool Reachability::IsReachable() {
    if (const auto& forced = Forced()) return *forced;
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces; the browser says whether it is online.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#endif
    ifaddrs* list = nullptr;
    // A failed listing counts as unreachable.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface without an address has a null entry here and does not count.
        if (!i->ifa_addr) continue;
        const unsigned flags = i->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            up = true;
            break;
        }
    }
    // The list belongs to the caller, so the loop breaks instead of returning and the list is
    // freed here.
    freeifaddrs(list);
    return up;
}

void Reachability::Force(std::optional<bool> reachable) {
    ::Forced() = reachable;
}
std::optional<bool> Reachability::Forced() {
    return ::Forced();
}
