// The process's one audio device and its mixing channels. Opened once, on first need; without sound
// hardware it falls back to SDL's silent driver, which consumes audio in real time.
#pragma once

#include <cstdint>

class AudioDevice {
  public:
    // Opens the device when it is not yet open; false when no driver at all could be opened (logged).
    static bool Open();
    static bool IsOpen();
    // Skips the real device and opens the silent one (headless runs); only before the first Open.
    static void PreferSilent(bool silent);
    // The driver in use ("dummy" when silent); empty while closed.
    static const char* DriverName();

    // Sample rate, sample format and channel count of the mixed output; zeros while closed.
    static int Frequency();
    static uint16_t Format();
    static int OutputChannels();

    // A mixing channel owned by the caller until released; -1 when the device is closed.
    static int AcquireChannel();
    // Halts whatever plays on the channel and returns it to the pool.
    static void ReleaseChannel(int channel);
    static int ChannelsInUse();
};
