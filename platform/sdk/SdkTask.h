// The asynchronous result of a simulated service call: pending until the service's thread ends it
// as completed, faulted (with the errors that caused it) or cancelled. A continuation asked for with
// ContinueWithOnMainThread is posted to the service's main-thread inbox once the task has ended.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/SdkWorker.h"

class SdkTask {
  public:
    enum class State { Pending, Completed, Faulted, Canceled };
    struct Error {
        std::string message;
        std::string code;  // the service's error code name, for a service's own error; else empty
    };

    explicit SdkTask(std::shared_ptr<SdkInbox> inbox) : shared_(std::make_shared<Shared>()) {
        shared_->inbox = std::move(inbox);
    }

    State GetState() const {
        std::lock_guard lock(shared_->mutex);
        return shared_->state;
    }
    bool IsCompleted() const { return GetState() != State::Pending; }
    bool IsCanceled() const { return GetState() == State::Canceled; }
    bool IsFaulted() const { return GetState() == State::Faulted; }
    std::vector<Error> Errors() const {
        std::lock_guard lock(shared_->mutex);
        return shared_->errors;
    }

    // Any thread, once: the end of the task.
    void Complete() { End(State::Completed, {}); }
    void Fault(std::vector<Error> errors) { End(State::Faulted, std::move(errors)); }
    void Cancel() { End(State::Canceled, {}); }

    void ContinueWithOnMainThread(std::function<void(const SdkTask&)> next) {
        std::unique_lock lock(shared_->mutex);
        if (shared_->state == State::Pending) {
            shared_->next = std::move(next);
            return;
        }
        lock.unlock();
        Post(std::move(next));
    }

  private:
    struct Shared {
        mutable std::mutex mutex;
        State state = State::Pending;
        std::vector<Error> errors;
        std::function<void(const SdkTask&)> next;
        std::shared_ptr<SdkInbox> inbox;
    };
    void End(State state, std::vector<Error> errors) {
        std::function<void(const SdkTask&)> next;
        {
            std::lock_guard lock(shared_->mutex);
            if (shared_->state != State::Pending) return;
            shared_->state = state;
            shared_->errors = std::move(errors);
            next = std::move(shared_->next);
        }
        if (next) Post(std::move(next));
    }
    void Post(std::function<void(const SdkTask&)> next) {
        if (!next || !shared_->inbox) return;
        SdkTask self = *this;
        shared_->inbox->Post([self, next = std::move(next)] { next(self); });
    }

    std::shared_ptr<Shared> shared_;
};
