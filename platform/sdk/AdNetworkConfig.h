// How a simulated ad network behaves: how long it takes to start and to load, how often it fills,
// what a loaded ad earns, how long its video plays, and failures scripted for tests and for trying
// the game's fallbacks. Read from assets/Simulation/<name>.json; a file of the same name under the
// data folder's Simulation/ folder overrides any of its keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct AdNetworkConfig {
    double initSeconds = 0.5;
    double loadSeconds = 1.0;
    float fillRate = 1.0f;                 // share of loads that bring an ad
    std::optional<double> revenue = 0.01;  // expected revenue of a loaded ad (USD); none: not reported
    double revenueSpread = 0.0;            // each ad earns revenue * (1 ± spread), uniformly
    double videoSeconds = 5.0;             // length of the shown video
    bool initFails = false;
    std::vector<std::string> loadFailures;       // the first loads fail with these errors, in order
    int showFailures = 0;                        // the first shows fail
    std::string adSource = "SimulatedExchange";  // the network said to have served the ad
    std::string currency = "USD";
    // The simulator's own thread waits for its callbacks to be delivered before the frame goes on,
    // which keeps runs repeatable. Off, callbacks race the frame as a real SDK's would.
    bool deliverWithinFrame = true;

    // The shipped file for `name` with the data folder's overrides; defaults (and an error line)
    // when the shipped file is missing or malformed.
    static AdNetworkConfig Load(const std::string& name);
};
