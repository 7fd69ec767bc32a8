// The process's one audio device, its mixing channels and its one music stream. Opened once, on first
// need; without sound hardware it is the silent driver. Nothing is mixed for the silent driver, nor is
// the mixer even loaded: sources keep their bookkeeping and leave the samples alone (IsSilent).
#pragma once

#include <cstdint>
#include <string>

class AudioDevice {
  public:
    // Opens the device when it is not yet open; false when no driver at all could be opened (logged).
    static bool Open();
    // Open with the mixer's decoders at hand (Open, and on a silent device the mixer on SDL's silent
    // driver); for a clip whose length only its decoder knows.
    static bool OpenDecoder();
    static bool IsOpen();
    // Skips the real device and opens the silent one (headless runs); only before the first Open.
    static void PreferSilent(bool silent);
    // Opens on `driver` whatever the environment asks ("disk" for tests); empty gives the choice back.
    // Takes effect at the next Open.
    static void ForceDriver(const std::string& driver);
    // Closes the device so that the next Open starts afresh; only while nothing plays.
    static void Close();
    // The driver in use ("dummy" when silent); empty while closed.
    static const char* DriverName();
    // Open on the silent driver: what plays there is never heard, so nothing is decoded or mixed.
    static bool IsSilent();

    // Sample rate, sample format and channel count of the mixed output; zeros while closed.
    static int Frequency();
    static uint16_t Format();
    static int OutputChannels();

    // A mixing channel owned by the caller until released; -1 when the device is closed.
    static int AcquireChannel();
    // Halts whatever plays on the channel and returns it to the pool.
    static void ReleaseChannel(int channel);
    static int ChannelsInUse();

    // The device plays one music stream at a time: true when `owner` holds it now (it may already).
    static bool ClaimMusic(const void* owner);
    static void ReleaseMusic(const void* owner);
    static const void* MusicOwner();
};
