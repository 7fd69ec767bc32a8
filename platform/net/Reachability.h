// Network reachability as the platform reports it: reachable when some interface other than
// loopback is up and running. The driver and tests can force an answer.
#pragma once

#include <optional>

class Reachability {
public:
    static bool IsReachable();
    static void Force(std::optional<bool> reachable);  // none: ask the system again
    static std::optional<bool> Forced();
};
