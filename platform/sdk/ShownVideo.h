// The rewarded video a simulated network is showing: a full-screen overlay over the game with a
// countdown and a close button. Watching to the end earns the reward (reported once); closing
// before the end earns nothing. The driver and tests finish or skip it through Complete and Skip.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Text;
class AdNetworkSimulator;

class ShownVideo : public Component {
  public:
    Ref<Text> countdownText;
    Ref<Text> titleText;
    Ref<Text> closeLabel;

    static void Describe(TypeBuilder<ShownVideo>& t);

    // Builds the overlay from "Templates/RewardedVideo" for `network`'s video of `seconds`.
    static ShownVideo* Open(AdNetworkSimulator* network, const std::string& title, double seconds);
    // The overlay now playing, or none.
    static ShownVideo* Current();

    void Update() override;
    // The close button: before the end it skips.
    void Close();
    // Watched to the end at once, then closed.
    void Complete();
    void Skip() { Close(); }

    bool Finished() const { return finished_; }
    double Remaining() const;
    // The network went away: the overlay reports to no one.
    void Detach() { network_ = nullptr; }

  private:
    void Finish();
    void Refresh();

    AdNetworkSimulator* network_ = nullptr;
    double seconds_ = 5.0;
    double elapsed_ = 0.0;
    bool finished_ = false;
    bool closed_ = false;
};
