// The simulated push messaging service. Once started it hands the device a registration token and
// delivers the messages dropped into the data folder's inbox/ folder (one JSON file a message,
// taken in name order and removed), both through its listener on the service's own thread.
// Message file: { "from", "link", "notification": { "title", "body", "android": { "channelId" } },
// "data": { key: text } }, each part optional.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sdk/SdkTask.h"
#include "platform/sdk/ServicesConfig.h"

class MessagingSdk {
  public:
    struct Notification {
        std::string title, body;
        std::optional<std::string> androidChannelId;
    };
    struct Message {
        std::optional<Notification> notification;
        std::string from;
        std::string link;
        std::map<std::string, std::string> data;
    };
    struct Listener {
        std::function<void(const Message&)> messageReceived;
        std::function<void(const std::string& token)> tokenReceived;
    };
    static constexpr const char* kInbox = "inbox";
    static constexpr size_t kMaxMessageBytes = 64 * 1024;

    MessagingSdk(SdkWorker& worker, const ServicesConfig& config) : worker_(worker), config_(config) {}

    // Any thread; an empty listener detaches.
    void SetListener(Listener listener);
    // Main thread: starts the service (token, then the inbox every few seconds).
    void Start();
    SdkTask SubscribeAsync(const std::string& topic);
    SdkTask RequestPermissionAsync();
    void SetTokenRegistrationOnInitEnabled(bool enabled) { tokenOnInit_ = enabled; }

    // Parses one message file's text; none when it is not a message.
    static std::optional<Message> Parse(const std::string& text, std::string& why);

  private:
    void PollInbox();
    std::shared_ptr<const Listener> CurrentListener() const;

    SdkWorker& worker_;
    const ServicesConfig config_;
    std::filesystem::path inbox_;
    bool tokenOnInit_ = true;
    bool started_ = false;
    mutable std::mutex mutex_;
    std::shared_ptr<const Listener> listener_;
};
