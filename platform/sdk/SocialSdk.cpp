/*
 * Initialises through a delayed worker job, whose callback is posted to the main thread even when
 * initialising fails.
 */
#include "platform/sdk/SocialSdk.h"

#include "platform/sdk/EventLog.h"

void SocialSdk::Init(std::function<void()> initComplete, std::function<void(bool)>) {
    worker_.After(config_.socialSeconds, [this, done = std::move(initComplete)]() mutable {
        // Stored before the post, so the callback sees the outcome.
        initialized_.store(config_.socialInitializes);
        if (done) worker_.Inbox()->Post(std::move(done));
    });
}

void SocialSdk::ActivateApp() {
    EventLog::Append(kFile, "activate_app", nlohmann::ordered_json::object());
}
