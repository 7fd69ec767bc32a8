// The adapters while their networks call back from their own threads whenever they like (the
// frame does not wait for them): requests, shows, rewards, reloads and revenue reports for a few
// hundred frames. Also built alone with ThreadSanitizer (scripts/tsan.sh), which must stay silent.
#include <gtest/gtest.h>

#include "tests/services/AdsScene.h"

namespace {
class AdaptersThreadsTest : public AdsScene {};
}  // namespace

TEST_F(AdaptersThreadsTest, NetworksCallingBackFromTheirThreadsPayEveryWatchedVideoOnce) {
    Build([&] {
        for (AdNetworkSimulator* s : Sdks()) {
            AdNetworkConfig racing = Instant();
            racing.deliverWithinFrame = false;
            racing.fillRate = 0.8f;
            racing.loadSeconds = 0.02;
            s->SetConfig(racing);
        }
    });
    int asked = 0, granted = 0, watched = 0;
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 7 == 0 && !ShownVideo::Current()) {
            ++asked;
            manager->ShowRewardedAd([&] { ++granted; });
        }
        if (ShownVideo* video = ShownVideo::Current(); video && frame % 7 == 3) {
            if (frame % 2) {
                video->Complete();
                ++watched;
            } else {
                video->Skip();
            }
        }
        engine.RunFrames(1);
    }
    // Let the last reports arrive.
    for (AdNetworkSimulator* s : Sdks()) s->Flush();
    engine.RunFrames(5);
    for (AdNetworkSimulator* s : Sdks()) s->Flush();
    engine.RunFrames(5);
    EXPECT_GT(asked, 0);
    EXPECT_GT(watched, 0);
    EXPECT_EQ(granted, watched);
}
