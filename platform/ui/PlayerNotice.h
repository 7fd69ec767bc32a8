// Messages for the player from code with no screen of its own (an address that could not be opened, a
// level that did not load). The game's notice strip shows the newest one; every message is also logged.
#pragma once

#include <cstdint>
#include <string>

class PlayerNotice {
  public:
    static void Post(const std::string& text);
    // The current run's newest message and its serial (0 while there is none).
    static uint64_t Serial();
    static std::string Text();
};
