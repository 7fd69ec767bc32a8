// An ad adapter's simulated SDK: made on first use with the network's settings file, and stopped (its
// thread ended) before it goes, so that no callback in flight outlives the adapter it calls.
#pragma once

#include <memory>
#include <string>

#include "platform/sdk/AdNetworkSimulator.h"

namespace TALVORN {

class AdapterSdk {
  public:
    // `network` names the simulator and its settings file.
    AdapterSdk(const char* network, bool requiresKey) : network_(network), requiresKey_(requiresKey) {}

    AdNetworkSimulator& Get();
    bool IsReady(const std::string& unit) const { return sdk_ && sdk_->IsReady(unit); }
    void Tick(double now) {
        if (sdk_) sdk_->Tick(now);
    }
    void Stop();

  private:
    const char* network_;
    bool requiresKey_;
    std::unique_ptr<AdNetworkSimulator> sdk_;
};

}  // namespace TALVORN
