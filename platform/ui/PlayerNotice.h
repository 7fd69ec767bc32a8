// Messages for the player from code with no screen of its own (an address that could not be opened, a
// level that did not load). The game's notice strip shows the newest one; every message is also logged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Message;

class PlayerNotice {
  public:
    static void Post(const std::string& text);
    // A message built from a format: logged in English, shown in the player's language.
    static void Post(const Message& format, std::vector<std::string> args);
    // The current run's newest message and its serial (0 while there is none).
    static uint64_t Serial();
    static std::string Text();  // in English
    // The newest message's format and arguments (none for a plain text).
    static const Message* Format();
    static std::vector<std::string> Args();
};
