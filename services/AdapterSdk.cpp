/*
 * Builds the simulator on the first Get and drops it on Stop; a Get after Stop would build a new
 * one.
 */
#include "services/AdapterSdk.h"

#include "platform/time/Random.h"

namespace TALVORN {

AdNetworkSimulator& AdapterSdk::Get() {
    if (!sdk_)
        sdk_ = std::make_unique<AdNetworkSimulator>(
            SimulatorOptions{network_, true, requiresKey_, Random::Engine()()},
            AdNetworkConfig::Load(network_));
    return *sdk_;
}

void AdapterSdk::Stop() {
    if (sdk_) sdk_->Stop();
    sdk_.reset();
}

}  // namespace TALVORN
