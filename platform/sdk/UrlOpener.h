// Opens an address in the desktop's browser. Only http and https addresses are opened, through the
// desktop opener (xdg-open) with the address as its one argument, never through a shell. Until the
// windowed front-end turns the desktop on, an address is only logged (headless runs, tests).
#pragma once

#include <string>

class UrlOpener {
  public:
    // True when the opener started with the address (or it was logged, without a desktop); else an
    // error line and a notice for the player.
    static bool Open(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    static void SetDesktop(bool desktop);
};
