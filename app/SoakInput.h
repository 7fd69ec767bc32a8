// Seeded extra input for a long session: random taps and drags, a press of any button on screen,
// the meta screens opened (rooms, shop, daily gift, spin, coin shop), rewarded videos finished or
// skipped, the network going away and back, and the clock jumping days forward and back. Sent through
// the driver's commands, so it reaches the game only as a player (or the world around one) could.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include <nlohmann/json.hpp>

class Engine;

class SoakInput {
  public:
    using Send = std::function<nlohmann::json(const nlohmann::json&)>;

    SoakInput(Engine& engine, Send send, uint64_t seed);
    // `actions` random steps, each followed by a little game time.
    void Mess(int actions);
    // Ends what a step may have left open: a shown video, a lost network, popups and screens over
    // the board, so a level can be opened again.
    void Settle();

    // What was sent, for the run's summary.
    struct Counts {
        int taps = 0, drags = 0, buttons = 0, screens = 0, videosFinished = 0, videosSkipped = 0,
            networkChanges = 0, clockJumps = 0;
    };
    const Counts& Sent() const { return counts_; }

  private:
    bool PressButtonOnScreen();
    double Uniform(double from, double to);

    Engine& engine_;
    Send send_;
    std::mt19937_64 rng_;
    Counts counts_;
    bool offline_ = false;
};
