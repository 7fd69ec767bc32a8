// A request to end the run cleanly: SIGINT, SIGTERM or the game itself. Every loop that runs frames
// (window, headless, driver, autoplay) checks it between frames and leaves through its normal path, so
// the settings are saved on the way out. The signal handler only sets a flag.
#pragma once

class StopRequest {
  public:
    // Routes SIGINT and SIGTERM here. Without SA_RESTART, so a blocking read of standard input returns.
    static void InstallSignalHandlers();
    static bool Requested();
    static void Request();
    static void Reset();  // tests
    // The signal that asked, 0 when none did.
    static int Signal();
};
