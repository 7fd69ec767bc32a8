// An AdsManager with its four real adapters, built as the main scene has them, each network's
// simulator set to start and load at once (and to fill or not). Shared by the policy and adapter
// tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/ShownVideo.h"
#include "platform/storage/DataFolder.h"
#include "services/AdmobMediation.h"
#include "services/AdsManager.h"
#include "services/BackupAdsAdapter.h"
#include "services/IronSourceMediation.h"
#include "services/MAXMediation.h"
#include "tests/support/TempFolder.h"

class AdsScene : public ::testing::Test {
  protected:
    void SetUp() override { DataFolder::SetOverride(data.Path()); }
    void TearDown() override { engine.GetScene().Clear(); }

    static AdNetworkConfig Instant(float fill = 1.0f) {
        AdNetworkConfig c;
        c.initSeconds = 0.0;
        c.loadSeconds = 0.0;
        c.fillRate = fill;
        c.videoSeconds = 3.0;
        return c;
    }

    // Builds the manager; `configure` runs after the settings are loaded and before the networks
    // start (the next frame).
    void Build(const std::function<void()>& configure = nullptr, bool testMode = false) {
        {
            ConstructionScope scope(&engine);
            SceneObject* root = engine.GetScene().CreateObject("AdsManager");
            manager = root->AddComponent<TALVORN::AdsManager>();
            manager->testMode = testMode;
            max = Child(root, "MAX")->AddComponent<TALVORN::MAXMediation>();
            ironSource = Child(root, "IronSource")->AddComponent<TALVORN::IronSourceMediation>();
            admob = Child(root, "Admob")->AddComponent<TALVORN::AdmobMediation>();
            backup = Child(root, "BackupAds")->AddComponent<TALVORN::BackupAdsAdapter>();
            manager->max = Ref<TALVORN::MAXMediation>(max);
            manager->ironSource = Ref<TALVORN::IronSourceMediation>(ironSource);
            manager->admob = Ref<TALVORN::AdmobMediation>(admob);
            manager->backupAds = Ref<TALVORN::BackupAdsAdapter>(backup);
            manager->adImpressionKeyAdjust = "rev-token";
        }
        for (AdNetworkSimulator* s : Sdks()) s->SetConfig(Instant());
        if (configure) configure();
    }
    // Frames until `done`, at most `frames`.
    bool Until(const std::function<bool()>& done, int frames = 60) {
        for (int i = 0; i < frames && !done(); ++i) engine.RunFrames(1);
        return done();
    }
    bool AllReady() {
        return Until([&] {
            return max->IsRewardedAdReady() && ironSource->IsRewardedAdReady() &&
                   backup->IsRewardedAdReady() && admob->IsRewardedAdReady();
        });
    }
    std::vector<AdNetworkSimulator*> Sdks() {
        return {&max->Sdk(), &ironSource->Sdk(), &admob->Sdk(), &backup->Sdk()};
    }
    // The network whose video is on screen: "max", "ironsource", "admob", "backup", or "".
    std::string Showing() {
        for (AdNetworkSimulator* s : Sdks())
            if (s->Video()) return s->Name();
        return "";
    }
    static size_t Loads(AdNetworkSimulator& s) { return s.LoadRequestTimes().size(); }
    std::vector<nlohmann::ordered_json> Lines(const char* file) {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& j : EventLog::Read(file)) out.push_back(j);
        return out;
    }

  public:
    TempFolder data;
    Engine engine;
    TALVORN::AdsManager* manager = nullptr;
    TALVORN::MAXMediation* max = nullptr;
    TALVORN::IronSourceMediation* ironSource = nullptr;
    TALVORN::AdmobMediation* admob = nullptr;
    TALVORN::BackupAdsAdapter* backup = nullptr;

  private:
    SceneObject* Child(SceneObject* root, const char* name) {
        return engine.GetScene().CreateObject(name, root);
    }
};
