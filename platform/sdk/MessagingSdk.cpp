/*
 * Plays a push service with jobs on the worker. Start queues one job that hands out a token and
 * another that polls the inbox folder and queues itself again. Each message file is read, removed,
 * parsed and given to the current listener, while the subscribe and permission tasks simply end as
 * the configuration says. The listener is the state shared between threads, so it is swapped and
 * fetched under the mutex but called outside it.
 */
#include "platform/sdk/MessagingSdk.h"

#include <algorithm>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/FileRead.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace {

std::string NewToken() {
    std::random_device device;
    std::mt19937_64 rng((uint64_t(device()) << 32) ^ device());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    // The generator's 64-bit range divides evenly by 16, so each digit is equally likely.
    for (int i = 0; i < 64; ++i) token += kHex[rng() % 16];
    return token;
}

// A missing key and a value that is not text both give an empty string.
std::string StringField(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Any word other than "canceled" or "faulted" completes the task.
void EndAs(SdkTask& task, const std::string& how, const std::string& code) {
    if (how == "canceled")
        task.Cancel();
    else if (how == "faulted")
        task.Fault({{"the messaging service refused", code}});
    else
        task.Complete();
}

}  // namespace

void MessagingSdk::SetListener(Listener listener) {
    // A listener with neither callback is stored as null. The shared pointer keeps the old one
    // alive for a call already under way, so that call may still end after the swap.
    auto shared = listener.messageReceived || listener.tokenReceived
                      ? std::make_shared<const Listener>(std::move(listener))
                      : nullptr;
    std::lock_guard lock(mutex_);
    listener_ = std::move(shared);
}

std::shared_ptr<const MessagingSdk::Listener> MessagingSdk::CurrentListener() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

void MessagingSdk::Start() {
    // A second start would set a second chain of inbox polls going.
    if (started_) return;
    started_ = true;
    inbox_ = DataFolder::Get() / kInbox;
    worker_.After(config_.messagingSeconds, [this] {
        if (auto l = CurrentListener(); l && l->tokenReceived) l->tokenReceived(NewToken());
    });
    worker_.After(config_.inboxPollSeconds, [this] { PollInbox(); });
}

SdkTask MessagingSdk::SubscribeAsync(const std::string&) {
    SdkTask task(worker_.Inbox());
    worker_.After(config_.messagingSeconds,
                  [this, task]() mutable { EndAs(task, config_.subscribeTask, config_.subscribeError); });
    return task;
}

SdkTask MessagingSdk::RequestPermissionAsync() {
    SdkTask task(worker_.Inbox());
    worker_.After(config_.messagingSeconds,
                  [this, task]() mutable { EndAs(task, config_.permissionTask, ""); });
    return task;
}

// Only text that is not a JSON object is refused; parts of the wrong type are treated as absent. A
// "notification" of {} still gives a notification, with empty title and body, and data {"a": "1",
// "b": 2} keeps only a.
std::optional<MessagingSdk::Message> MessagingSdk::Parse(const std::string& text, std::string& why) {
    nlohmann::json j;
    if (!FileRead::ParseJson(text, j, why)) return std::nullopt;
    if (!j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    Message m;
    m.from = StringField(j, "from");
    m.link = StringField(j, "link");
    if (auto n = j.find("notification"); n != j.end() && n->is_object()) {
        Notification note{StringField(*n, "title"), StringField(*n, "body"), std::nullopt};
        if (auto a = n->find("android"); a != n->end() && a->is_object())
            note.androidChannelId = StringField(*a, "channelId");
        m.notification = note;
    }
    if (auto d = j.find("data"); d != j.end() && d->is_object())
        for (const auto& [k, v] : d->items())
            if (v.is_string()) m.data[k] = v.get<std::string>();
    return m;
}

void MessagingSdk::PollInbox() {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // A missing folder sets ec, so the pass finds no files and the next poll is still queued.
    for (std::filesystem::directory_iterator it(inbox_, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified. Names compare as text, so 10.json comes before 2.json.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string text, why;
        const bool read = FileRead::ReadAll(file.string(), kMaxMessageBytes, text, why);
        // Removed before it is judged, so that a message that cannot be read or parsed is not
        // tried again at every poll.
        std::filesystem::remove(file, ec);
        std::optional<Message> m;
        if (read) m = Parse(text, why);
        if (!m) {
            Log::Warningf("Message {} dropped: {}", file.filename().string(), why);
            continue;
        }
        // Looked up for each message, so a listener changed in mid-pass gets the rest; with none
        // set the message is lost.
        if (auto l = CurrentListener(); l && l->messageReceived) l->messageReceived(*m);
    }
    // Queued only after the pass is over, so two passes never overlap.
    worker_.After(config_.inboxPollSeconds, [this] { PollInbox(); });
}
