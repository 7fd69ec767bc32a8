// The real rewarded-video path in a test scene: an AdsManager with the backup network's adapter,
// whose simulated network starts and fills at once, and a viewer who watches or skips the video.
#pragma once

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/ShownVideo.h"
#include "services/AdsManager.h"
#include "services/BackupAdsAdapter.h"

class RewardedVideoRig {
  public:
    explicit RewardedVideoRig(Engine& engine) : engine_(engine) {
        SceneObject* root = engine.GetScene().CreateObject("AdsManager");
        manager = root->AddComponent<TALVORN::AdsManager>();
        backup = engine.GetScene().CreateObject("BackupAds", root)->AddComponent<TALVORN::BackupAdsAdapter>();
        backup->backupGameId = "test-game";
        backup->backupRewardedAdUnitId = "rewarded";
        AdNetworkConfig instant;
        instant.initSeconds = 0.0;
        instant.loadSeconds = 0.0;
        instant.videoSeconds = 3.0;
        backup->Sdk().SetConfig(instant);
        manager->backupAds = Ref<TALVORN::BackupAdsAdapter>(backup);
    }

    // Runs frames until a video can be shown.
    bool Ready() {
        for (int i = 0; i < 30 && !manager->IsRewardedAdReady(); ++i) engine_.RunFrames(1);
        return manager->IsRewardedAdReady();
    }

    // The overlay of the video asked for (the request runs in the next frame, some buttons ask after
    // their own animation); none when no video came within two seconds.
    ShownVideo* Shown() {
        for (int i = 0; i < 120 && !ShownVideo::Current(); ++i) engine_.RunFrames(1);
        return ShownVideo::Current();
    }

    // Watches the shown video to its end, or closes it early; two frames later the reward (if any)
    // has run. With `reload` it then waits for the network's next video.
    bool Watch(bool complete, bool reload = true) {
        ShownVideo* video = Shown();
        if (!video) return false;
        if (complete)
            video->Complete();
        else
            video->Skip();
        engine_.RunFrames(2);  // the simulator's thread reports, the adapter's queue pays
        if (reload) Ready();
        return true;
    }

    // No video can be had any more: the network fills nothing.
    void RunDry() {
        AdNetworkConfig dry = backup->Sdk().Config();
        dry.fillRate = 0.0f;
        backup->Sdk().SetConfig(dry);
    }

    TALVORN::AdsManager* manager = nullptr;
    TALVORN::BackupAdsAdapter* backup = nullptr;

  private:
    Engine& engine_;
};
