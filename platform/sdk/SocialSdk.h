// The simulated social SDK: initialised once (after a wait, or failing when the services
// configuration says so), then told of app activations, which it records in social.jsonl.
#pragma once

#include <atomic>
#include <functional>

#include "platform/sdk/SdkWorker.h"
#include "platform/sdk/ServicesConfig.h"

class SocialSdk {
  public:
    static constexpr const char* kFile = "social.jsonl";

    SocialSdk(SdkWorker& worker, const ServicesConfig& config) : worker_(worker), config_(config) {}

    bool IsInitialized() const { return initialized_.load(); }
    // `initComplete` runs on the main thread when initialising ended; `hideApp` (whether the game is
    // shown) when the SDK covers or uncovers the game.
    void Init(std::function<void()> initComplete, std::function<void(bool shown)> hideApp);
    void ActivateApp();

  private:
    SdkWorker& worker_;
    const ServicesConfig config_;
    std::atomic<bool> initialized_{false};
};
