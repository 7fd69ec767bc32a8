// The outside services that are not ad networks: analytics (events held back until the service is
// ready), remote configuration (defaults, one fetch, applied to the ad manager and the promotion
// list), push messaging, attribution and the social SDK; and the day counter since the first play.
// Each SDK is a simulator of platform/sdk with the real one's asynchronous shape; continuations come
// back on the main thread, drained at the start of Update.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/MessagingSdk.h"
#include "platform/sdk/SdkTask.h"
#include "services/MainThreadQueue.h"

template <typename T>
class TypeBuilder;
class RemoteConfigSdk;
class SocialSdk;
class SdkWorker;

namespace TALVORN {

class ServicesManager : public Singleton<ServicesManager> {
  public:
    ServicesManager();
    ~ServicesManager() override;

    AnalyticsSdk::DependencyStatus dependencyStatus = AnalyticsSdk::DependencyStatus::UnavailableOther;
    bool isFirebaseInitialized = false;
    MainThreadQueue ExecuteOnMainThread;
    MainThreadQueue LogEventFirebaseQueue;
    std::string topic = "com.talvorn.slotfit";

    // The settings-store key of the remote configuration's address (http or https); without one
    // the values come from remote_config.json in the data folder.
    static constexpr const char* kRemoteConfigUrlKey = "slotfit.remote_config_url";
    // The longest remote ad time-out taken, in seconds.
    static constexpr int kMaxAdTimeOutSeconds = 3600;

    static void Describe(TypeBuilder<ServicesManager>& t);
    // The defaults registered before the fetch.
    static std::map<std::string, std::string> Defaults();

    void LogEventFirebase(const std::string& eventName);
    void LogEventAdjust(const std::string& eventToken);
    bool IsFirebaseInitialized() const { return isFirebaseInitialized; }
    int GetDaySinceFirstPlay();
    void TrackLevelCompletion(int levelNumber);
    SdkTask FetchDataAsync();
    static bool LogTaskCompletion(const SdkTask& task, const std::string& operation);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The simulators (tests script and wait on them).
    SdkWorker& Worker() { return *worker_; }
    MessagingSdk& Messaging() { return *messaging_; }

  private:
    void InitializeFirebase();
    void FetchComplete(const SdkTask& task);
    void ApplyValues();
    void OnMessageReceived(const MessagingSdk::Message& message);
    void OnTokenReceived(const std::string& token);
    void StopSdks();

    std::unique_ptr<SdkWorker> worker_;
    std::unique_ptr<AnalyticsSdk> analytics_;
    std::unique_ptr<RemoteConfigSdk> remoteConfig_;
    std::unique_ptr<MessagingSdk> messaging_;
    std::unique_ptr<SocialSdk> social_;
};

}  // namespace TALVORN
