// How the simulated analytics, remote configuration, messaging and social services behave: their
// delays, and the outcomes tests and players can script (a failed dependency check, a throttled or
// failed fetch, a refused subscription). Read from assets/Simulation/services.json; the data folder's
// Simulation/services.json overrides any key.
#pragma once

#include <string>

struct ServicesConfig {
    double checkSeconds = 0.2;  // the dependency check
    std::string dependencyStatus = "Available";
    double setDefaultsSeconds = 0.05;
    double fetchSeconds = 0.3;            // on top of the transfer itself
    std::string fetchTask = "completed";  // how the fetch task ends: completed, faulted, canceled
    std::string fetchStatus = "success";  // success, throttled, failure, pending
    double throttleSeconds = 3600.0;
    double activateSeconds = 0.05;
    double messagingSeconds = 0.2;
    std::string subscribeTask = "completed";
    std::string subscribeError = "InvalidTopicName";  // the error code of a faulted subscription
    std::string permissionTask = "completed";
    double inboxPollSeconds = 0.5;
    bool socialInitializes = true;
    double socialSeconds = 0.1;
    // Remote configuration over HTTP: time-outs and the largest answer taken.
    double httpConnectSeconds = 5.0;
    double httpTotalSeconds = 20.0;

    static ServicesConfig Load();
};
