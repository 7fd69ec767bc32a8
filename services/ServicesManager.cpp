/*
 * Starts the analytics, remote configuration, messaging and social SDKs on one shared worker and
 * passes on what they deliver. Awake builds them, Start checks the dependencies, and a good result
 * leads to InitializeFirebase, which begins the chain of defaults, fetch, activation and
 * ApplyValues. Update moves this along by ticking the worker, draining its inbox and running the
 * queued actions. Requests to log or track enter through two queues, one for general work and one
 * for analytics events held until isFirebaseInitialized is set.
 */
#include "services/ServicesManager.h"

#include <charconv>
#include <cmath>

#include "core/LocalStorage.h"
#include "platform/content/StaticInstances.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/RemoteConfigSdk.h"
#include "platform/sdk/SdkWorker.h"
#include "platform/sdk/ServicesConfig.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "services/AdsManager.h"
#include "services/CrossAdsManager.h"

namespace TALVORN {

namespace {

// A whole number and nothing else; none for "", "1.5", "12abc" or one beyond an int.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The parse stops at the first character that does not fit, so ptr short of the end means
    // trailing text: "12abc" stops after 12. A minus sign is accepted, so callers check the range
    // themselves.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// "yyyy-MM-dd" at local midnight, in the offset of `now`.
std::optional<DateTime> ParseDate(const std::string& text, const DateTime& now) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto y = WholeNumber(text.substr(0, 4)), m = WholeNumber(text.substr(5, 2)),
         d = WholeNumber(text.substr(8, 2));
    // Day 31 passes here for every month; the comparison with the original text below turns away
    // days the month does not have.
    if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
    DateTime date(*y, *m, *d, 0, 0, 0, now.OffsetMinutes());
    if (date.ToDateText() != text) return std::nullopt;  // 2027-02-30
    return date;
}

}  // namespace

void ServicesManager::Describe(TypeBuilder<ServicesManager>& t) {
    t.Field("topic", &ServicesManager::topic);
}
SLOTFIT_COMPONENT(ServicesManager);
SLOTFIT_STATIC_INSTANCE(ServicesManager,
                        ServicesManager::HasInstance() ? ServicesManager::Instance() : nullptr);

ServicesManager::ServicesManager() = default;

ServicesManager::~ServicesManager() {
    StopSdks();
}

// Kept as text, the form ApplyValues reads: "15" and "0" parse as whole numbers, and the empty
// ad_inhouse is skipped there.
std::map<std::string, std::string> ServicesManager::Defaults() {
    return {{"ad_inhouse", ""}, {"ad_timeout", "15"}, {"backup_network", "0"}};
}

void ServicesManager::Awake() {
    // A manager that fails to register makes no SDKs. Its worker_ stays null, which Start, Update
    // and StopSdks all test.
    if (!RegisterInstance()) return;
    const ServicesConfig config = ServicesConfig::Load();
    // Made first because each SDK below takes a reference to it. It is also the first of these
    // members declared, so it is destroyed last.
    worker_ = std::make_unique<SdkWorker>();
    analytics_ = std::make_unique<AnalyticsSdk>(*worker_, config);
    remoteConfig_ = std::make_unique<RemoteConfigSdk>(*worker_, config);
    messaging_ = std::make_unique<MessagingSdk>(*worker_, config);
    social_ = std::make_unique<SocialSdk>(*worker_, config);
    if (social_->IsInitialized()) {
        social_->ActivateApp();
    } else {
        social_->Init(
            [this] {
                // Asked again because this callback also runs after an initialization that failed.
                if (social_->IsInitialized())
                    social_->ActivateApp();
                else
                    Log::Info("Failed to Initialize the Facebook SDK");
            },
            [](bool shown) { Log::Infof("OnHideApp: {}", shown ? "shown" : "hidden"); });
    }
}

void ServicesManager::Start() {
    if (IsDuplicate() || !worker_) return;
    // Until this check answers, dependencyStatus keeps its initial UnavailableOther and nothing of
    // InitializeFirebase has run.
    analytics_->CheckAndFixDependenciesAsync().ContinueWithOnMainThread([this](const SdkTask&) {
        dependencyStatus = analytics_->DependencyStatusResult();
        if (dependencyStatus == AnalyticsSdk::DependencyStatus::Available)
            InitializeFirebase();
        else
            Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       AnalyticsSdk::Name(dependencyStatus));
    });
}

void ServicesManager::InitializeFirebase() {
    Log::Info("Firebase Initialized");
    // From here on Update drains LogEventFirebaseQueue, starting with the events queued before the
    // service was ready.
    isFirebaseInitialized = true;
    analytics_->SetAnalyticsCollectionEnabled(true);

    remoteConfig_->SetSource(SettingsStore::Current().GetString(kRemoteConfigUrlKey));
    // The fetch is chained to the defaults so that it starts after they have been handled. The
    // continuation ignores the task's result, so the fetch goes ahead either way.
    remoteConfig_->SetDefaultsAsync(Defaults()).ContinueWithOnMainThread([this](const SdkTask&) {
        Log::Info("RemoteConfig configured and ready!");
        FetchDataAsync();
    });

    // Attached before Start below, so the listener is in place for the first message or token.
    messaging_->SetListener({[this](const MessagingSdk::Message& m) { OnMessageReceived(m); },
                             [this](const std::string& token) { OnTokenReceived(token); }});
    messaging_->SubscribeAsync(topic).ContinueWithOnMainThread(
        [](const SdkTask& task) { LogTaskCompletion(task, "SubscribeAsync"); });
    Log::Info("Firebase Messaging Initialized");
    messaging_->SetTokenRegistrationOnInitEnabled(false);
    messaging_->RequestPermissionAsync().ContinueWithOnMainThread(
        [](const SdkTask& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
    messaging_->Start();
}

// The returned task covers the fetch alone. Its completion does not mean the values are in use:
// activation and ApplyValues follow later.
SdkTask ServicesManager::FetchDataAsync() {
    Log::Info("Fetching data...");
    SdkTask task = remoteConfig_->FetchAsync(0.0);
    task.ContinueWithOnMainThread([this](const SdkTask& t) { FetchComplete(t); });
    return task;
}

void ServicesManager::FetchComplete(const SdkTask& task) {
    if (task.IsCanceled())
        Log::Info("Fetch canceled.");
    else if (task.IsFaulted())
        Log::Info("Fetch encountered an error.");
    else
        Log::Info("Fetch completed successfully!");
    // The task's state above is only logged; the status in this record decides whether the values
    // are activated.
    const RemoteConfigSdk::Info info = remoteConfig_->GetInfo();
    switch (info.status) {
        case RemoteConfigSdk::LastFetchStatus::Success:
            ExecuteOnMainThread.Enqueue([this] {
                remoteConfig_->ActivateAsync().ContinueWithOnMainThread(
                    [this](const SdkTask&) { ApplyValues(); });
            });
            break;
        case RemoteConfigSdk::LastFetchStatus::Failure:
            if (info.reason == RemoteConfigSdk::FetchFailureReason::Throttled)
                Log::Info("Fetch throttled until " + info.throttledEndTime.ToRoundTrip());
            else if (info.reason == RemoteConfigSdk::FetchFailureReason::Error)
                Log::Info("Fetch failed for unknown reason");
            break;
        case RemoteConfigSdk::LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
        default:
            Log::Info("Default");
    }
}

void ServicesManager::ApplyValues() {
    const RemoteConfigSdk::Info info = remoteConfig_->GetInfo();
    Log::Infof("Remote data loaded and ready (last fetch time {}).", info.fetchTime.ToRoundTrip());
    // Each key is handled by itself, so the order of the keys does not matter and one bad value
    // does not stop the rest. Keys not named below are only logged.
    for (const std::string& key : remoteConfig_->Keys()) {
        const std::string value = remoteConfig_->GetValue(key);
        Log::Info("key: " + Log::OneLine(key) + " - " + Log::OneLine(value));
        if (key == "ad_inhouse") {
            if (!value.empty())
                if (CrossAdsManager* cross = CrossAdsManager::Instance()) cross->InitCrossAds(value);
        } else if (key == "ad_timeout" || key == "backup_network") {
            // A value that is not a whole number is ignored alone; the other keys still apply.
            const std::optional<int> number = WholeNumber(value);
            if (!number) {
                Log::Warningf("Remote value of {} is not a whole number: ignored", key);
                continue;
            }
            // A time-out of zero or less would make every loaded video stale at once, and one past an
            // hour keeps a video the network has long expired.
            if (key == "ad_timeout" && (*number < 1 || *number > kMaxAdTimeOutSeconds)) {
                Log::Warningf("Remote value of ad_timeout is out of range (1 to {} s): ignored",
                              kMaxAdTimeOutSeconds);
                continue;
            }
            // Only a manager that is there: the values are no reason to make one.
            AdsManager* ads = AdsManager::HasInstance() ? AdsManager::Instance() : nullptr;
            // Skips this key rather than leaving the loop, since a later ad_inhouse does not need
            // the ad manager.
            if (!ads) continue;
            // Only the time-out has a range: 3600 is taken and 3601 was turned away above, while
            // backup_network is passed on as any int.
            if (key == "ad_timeout")
                ads->SetAdTimeOut(float(*number));
            else
                ads->SetBackupNetwork(*number);
        }
    }
}

void ServicesManager::Update() {
    if (!worker_) return;
    worker_->Tick(Time::unscaledTime);
    // Comes before the action queue because a continuation may add to it: an activation queued by
    // FetchComplete during this drain starts in the same frame.
    worker_->Inbox()->Drain();
    ExecuteOnMainThread.Drain();
    if (isFirebaseInitialized) LogEventFirebaseQueue.Drain();
}

void ServicesManager::LogEventFirebase(const std::string& eventName) {
    // The name is copied into the action, so the caller's string need not outlive the call.
    LogEventFirebaseQueue.Enqueue([this, eventName] { analytics_->LogEvent(eventName); });
}

void ServicesManager::LogEventAdjust(const std::string& eventToken) {
    ExecuteOnMainThread.Enqueue([eventToken] { AttributionSink::TrackEvent(eventToken); });
}

int ServicesManager::GetDaySinceFirstPlay() {
    SettingsStore& store = SettingsStore::Current();
    const std::string stored = store.GetString(LocalStorage::first_play_date);
    const DateTime now = Clock::Now();
    if (stored.empty()) {
        // The first call fixes the start date, and that day counts as day 0.
        store.SetString(LocalStorage::first_play_date, now.ToDateText());
        return 0;
    }
    const std::optional<DateTime> first = ParseDate(stored, now);
    if (!first) {
        // The stored text is left as it is, so later calls also log this and return 0.
        Log::Errorf("first_play_date is not a date: {}", stored);
        return 0;
    }
    // Counted from midnight of the first day, not from the hour of play: first play at 23:50 and a
    // call at 00:10 the next day give 87000 / 86400, cut to 1. A clock set back by a day or more
    // gives a negative count.
    return int(std::trunc(now.SecondsSince(*first) / 86400.0));
}

void ServicesManager::TrackLevelCompletion(int levelNumber) {
    // The day is worked out when the queue drains, not at the call. Level 5 finished the day after
    // the first play logs completed_level_5 with day_of_play_level_5 = "D1".
    ExecuteOnMainThread.Enqueue([this, levelNumber] {
        const int d = GetDaySinceFirstPlay();
        const std::string n = std::to_string(levelNumber);
        analytics_->LogEvent("completed_level_" + n, {{"day_of_play_level_" + n, "D" + std::to_string(d)}});
        Log::Infof("Logged: Level {} completed on day {}", levelNumber, d);
    });
}

// True only for a completed task; one that has not ended returns false without a log line.
bool ServicesManager::LogTaskCompletion(const SdkTask& task, const std::string& operation) {
    switch (task.GetState()) {
        case SdkTask::State::Canceled:
            Log::Info(operation + " canceled.");
            return false;
        case SdkTask::State::Faulted:
            Log::Info(operation + " encounted an error.");
            for (const SdkTask::Error& e : task.Errors())
                Log::Info((e.code.empty() ? std::string() : "Error." + e.code + ": ") + e.message);
            return false;
        case SdkTask::State::Completed:
            Log::Info(operation + " completed");
            return true;
        default:
            return false;
    }
}

void ServicesManager::OnMessageReceived(const MessagingSdk::Message& m) {
    Log::Info("Received a new message");
    if (m.notification) {
        Log::Info("title: " + m.notification->title);
        Log::Info("body: " + m.notification->body);
        if (m.notification->androidChannelId)
            Log::Info("android channel_id: " + *m.notification->androidChannelId);
    }
    if (!m.from.empty()) Log::Info("from: " + m.from);
    if (!m.link.empty()) Log::Info("link: " + m.link);
    if (!m.data.empty()) {
        Log::Info("data:");
        for (const auto& [key, value] : m.data) Log::Info(" " + key + ": " + value);
    }
}

void ServicesManager::OnTokenReceived(const std::string& token) {
    Log::Info("Received Registration Token");
    // The log line above records only the arrival, not the token itself, which goes to attribution
    // from the main-thread queue.
    ExecuteOnMainThread.Enqueue([token] { AttributionSink::SetPushToken(token); });
}

void ServicesManager::StopSdks() {
    // The listener's callbacks hold this object, so they are detached before the worker stops.
    // OnDestroy and the destructor both come through here, so each step must bear being repeated.
    if (messaging_) messaging_->SetListener({});
    if (worker_) worker_->Stop();
}

void ServicesManager::OnDestroy() {
    StopSdks();
    Singleton<ServicesManager>::OnDestroy();
}

}  // namespace TALVORN
