/*
 * Keeps the waiting popups as pairs of a name and an opening callback: Request adds at the back
 * and Pump takes from the front. Neither looks at the screen itself; both rely on the flag the
 * caller passes.
 */
#include "ui/PopupQueue.h"

#include "platform/log/Log.h"

void PopupQueue::Request(std::string name, Callback<> open, bool somethingShows) {
    // Behind the ones already waiting even when the screen is free this instant: asked-for order holds.
    if (!somethingShows && waiting_.empty()) {
        if (open) open();
        return;
    }
    Log::Info("PopupQueue: " + name + " waits");
    waiting_.push_back({std::move(name), std::move(open)});
}

void PopupQueue::Pump(bool somethingShows) {
    if (somethingShows || waiting_.empty()) return;
    // Taken out of the queue before its callback runs, so a callback that calls Request or Pump
    // again finds the queue already up to date.
    Entry next = std::move(waiting_.front());
    waiting_.pop_front();
    Log::Info("PopupQueue: " + next.name + " opens");
    if (next.open) next.open();
}

std::vector<std::string> PopupQueue::Waiting() const {
    std::vector<std::string> names;
    names.reserve(waiting_.size());
    for (const Entry& e : waiting_) names.push_back(e.name);
    return names;
}
