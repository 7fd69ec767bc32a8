// The one seedable random generator of the game.
#pragma once

#include <cstdint>
#include <random>

#include "platform/run/RunState.h"

class Random {
  public:
    static void Seed(uint64_t seed) { Engine().seed(seed); }
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
    }
    // Float in [min, max].
    static float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(Engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }
    // The current run's generator; each run starts from the same default seed.
    static std::mt19937_64& Engine() { return CurrentRun<Generator>().engine; }

  private:
    struct Generator {
        std::mt19937_64 engine{12345};
    };
};
